#pragma once
// The race camera's follower: it trails its target (the race camera's
// framing point, RaceCameraFraming) with critically damped smoothing and looks
// a little ahead to the side the target is heading. The look-ahead works
// along x only; vertical motion is followed without it.
//
// It waits over its target's start until StartFollowing (the end of the
// start countdown) and from then on follows whatever Target is, for good. It
// moves in the physics step, in step with the cars.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Object;
}  // namespace rt

class Camera2DFollow : public rt::Behaviour {
public:
    /// Smoothing time of the follow, seconds.
    float damping = 1;
    /// How far to the side the camera looks ahead.
    float lookAheadFactor = 3;
    /// How fast the look-ahead returns to 0, units per second.
    float lookAheadReturnSpeed = 0.5f;
    /// Sideways movement per physics step that counts as moving.
    float lookAheadMoveThreshold = 0.1f;

    rt::Object* Target() const { return target_.Get(); }
    void SetTarget(rt::Object* target) { target_ = target; }
    bool IsFollowing() const { return isFollowing_; }

    /// The target was just put at `position`: the camera moves over it,
    /// keeping its present depth from it, and the follow starts from there.
    void SetInitialPosition(rt::Vec3 position);
    void StartFollowing() { isFollowing_ = true; }

    void FixedUpdate() override;

private:
    void UpdateLookAhead(float targetDx, float step);
    /// One step of the critically damped smoothing from the camera's position towards `aim`.
    rt::Vec3 SmoothTowards(rt::Vec3 aim, float step);

    rt::Ref<rt::Object> target_;
    bool isFollowing_ = false;
    float offsetZ_ = 0;
    rt::Vec3 lastTargetPosition_;
    rt::Vec3 currentVelocity_;
    rt::Vec3 lookAheadPos_;
};
