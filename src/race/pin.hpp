#pragma once
// The pin of a turning road segment: the point a car's rope hooks and the
// car swings round. It lights up while it is the player's target, pops when
// a rope reaches it, and holds each hanging car with a pooled hinge of its
// own, so several cars can swing round one pin at once.
//
// The pin's picture is the sprite renderer on the pin's own object.

#include <array>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

class PinJoint;

class Pin : public Quorvane::BaseBehaviour {
public:
    /// One joint per car of a race, keyed by the car's RaceIndex (a grid slot).
    static constexpr int kMaxConnectedCars = 9;

    /// Lights the pin: the player's target.
    void Enable();
    /// Dims the pin to a grey of its own hue.
    void Disable();
    /// The pop of a rope arriving.
    void RopeConnected();

    /// Hangs the car's body on the pin; a car already hanging gets no second joint.
    void AttachToJoint(int carIndex, rt::Rigidbody2D& carBody);
    /// Lets the car go; nothing when it does not hang here.
    void DetachFromJoint(int carIndex);
    /// The joint holding that car, or null.
    PinJoint* JointOf(int carIndex) const;

    void Start() override;

private:
    static bool IsCarIndex(int carIndex) { return carIndex >= 0 && carIndex < kMaxConnectedCars; }
    rt::SpriteRenderer* Picture() const;
    void AnimateHighlight(rt::Color to, rt::Ease ease);

    std::array<rt::Ref<PinJoint>, kMaxConnectedCars> connectedPins;
    mutable rt::Ref<rt::SpriteRenderer> picture_;
};
