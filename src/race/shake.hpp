#pragma once
// Shakes a scene object (normally the race camera) round its resting place
// while shakeDuration runs down; the game flow shakes the camera on a crash.
//
// A shake that is not shaking puts its object back at rest every frame, so
// it must sit on an object whose local position nothing else sets: the
// camera below the follower, not the follower itself.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Object;
}  // namespace rt

class Shake : public rt::Behaviour {
public:
    /// What is shaken; this behaviour's own object when not set.
    rt::Ref<rt::Object> camTransform;
    /// Count down in real time instead of game time.
    bool IsUnscaled = true;
    /// Seconds of shaking left.
    float shakeDuration = 0;
    /// Length of the current shake, seconds.
    float shakeTime = 0;
    /// Largest displacement.
    float shakeAmount = 0.7f;
    /// How fast shakeDuration runs down.
    float decreaseFactor = 1;
    /// Whether the displacement shrinks as the shake runs out.
    bool WillShakeDampen = false;

    /// The local position the object rests at, taken when the shake is enabled.
    rt::Vec3 OriginalPos() const { return originalPos_; }

    void StartShake(float duration);
    /// Lengthens the running shake, never past its shakeTime.
    void AddShake(float duration);

    void OnEnable() override;
    void Update() override;

private:
    rt::Object& Shaken() const;
    float CurrentAmount() const;

    rt::Vec3 originalPos_;
};
