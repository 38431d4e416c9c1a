#include "race/camera_2d_follow.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace {

constexpr float kShortestDamping = 0.0001f;

float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

rt::Vec3 MoveTowards(rt::Vec3 from, rt::Vec3 to, float maxDistance) {
    const rt::Vec3 towards = to - from;
    const float distance = towards.Length();
    if (distance <= maxDistance || distance == 0) return to;
    return from + towards * (maxDistance / distance);
}

}  // namespace

// A fresh start: nothing of an earlier follow carries over.
void Camera2DFollow::SetInitialPosition(rt::Vec3 position) {
    lastTargetPosition_ = position;
    const rt::Object* target = Target();
    offsetZ_ = GetObject().Position().z - (target ? target->Position().z : position.z);
    GetObject().SetPosition(position + rt::Vec3{0, 0, offsetZ_});
    currentVelocity_ = rt::Vec3::Zero();
    lookAheadPos_ = rt::Vec3::Zero();
}

void Camera2DFollow::FixedUpdate() {
    const rt::Object* target = Target();
    if (!isFollowing_ || !target) return;
    const float step = GetWorld().Time().FixedDeltaTime();
    const rt::Vec3 targetPosition = target->Position();

    UpdateLookAhead(targetPosition.x - lastTargetPosition_.x, step);
    const rt::Vec3 aim = targetPosition + lookAheadPos_ + rt::Vec3{0, 0, offsetZ_};
    GetObject().SetPosition(SmoothTowards(aim, step));
    lastTargetPosition_ = targetPosition;
}

void Camera2DFollow::UpdateLookAhead(float targetDx, float step) {
    if (std::abs(targetDx) > lookAheadMoveThreshold) {
        lookAheadPos_ = {lookAheadFactor * Sign(targetDx), 0, 0};
    } else {
        lookAheadPos_ = MoveTowards(lookAheadPos_, rt::Vec3::Zero(), lookAheadReturnSpeed * step);
    }
}

// A critically damped spring, integrated exactly enough for any step, that
// never carries the camera past its aim.
rt::Vec3 Camera2DFollow::SmoothTowards(rt::Vec3 aim, float step) {
    const rt::Vec3 from = GetObject().Position();
    const float omega = 2 / std::max(kShortestDamping, damping);
    const float x = omega * step;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const rt::Vec3 offset = from - aim;
    const rt::Vec3 pull = (currentVelocity_ + omega * offset) * step;
    currentVelocity_ = (currentVelocity_ - omega * pull) * decay;
    const rt::Vec3 next = aim + (offset + pull) * decay;
    if (rt::Dot(aim - from, next - aim) > 0) {
        currentVelocity_ = rt::Vec3::Zero();
        return aim;
    }
    return next;
}
