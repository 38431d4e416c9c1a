/*
 * Moves an object to a random offset from its rest position each frame while shakeDuration lasts,
 * then puts it back. OnEnable records the rest position that Update builds on, so offsets don't
 * add up from frame to frame.
 */
#include "race/shake.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/system/random.hpp"
#include "platform/core/world.hpp"

namespace {

rt::Vec3 RandomInsideUnitSphere() {
    rt::Random& random = rt::Random::Shared();
    // Points in the cube but outside the sphere are drawn again: (1, 1, 1) has a squared length of
    // 3 and is rejected.
    for (;;) {
        const rt::Vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (rt::Dot(point, point) <= 1) return point;
    }
}

}  // namespace

void Shake::StartShake(float duration) {
    shakeDuration = duration;
    shakeTime = duration;
}

// With a shakeTime of 1 and 0.4 left, adding 0.8 gives 1, not 1.2.
void Shake::AddShake(float duration) { shakeDuration = std::clamp(shakeDuration + duration, 0.0f, shakeTime); }

void Shake::OnEnable() { originalPos_ = Shaken().LocalPosition(); }

void Shake::Update() {
    rt::Object& shaken = Shaken();
    if (shakeDuration <= 0) {
        shakeDuration = 0;
        shaken.SetLocalPosition(originalPos_);
        return;
    }
    shaken.SetLocalPosition(originalPos_ + RandomInsideUnitSphere() * CurrentAmount());
    const rt::Time& time = GetWorld().Time();
    shakeDuration -= (IsUnscaled ? time.UnscaledDeltaTime() : time.DeltaTime()) * decreaseFactor;
}

rt::Object& Shake::Shaken() const { return camTransform ? *camTransform : GetObject(); }

float Shake::CurrentAmount() const {
    if (!WillShakeDampen) return shakeAmount;
    // A shake given only a duration (no shakeTime) shakes at full strength.
    const float left = shakeTime > 0 ? std::clamp(shakeDuration / shakeTime, 0.0f, 1.0f) : 1.0f;
    return shakeAmount * left;
}
