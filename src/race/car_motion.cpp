// How a car drives. Each physics step pulls its velocity towards cruising
// straight ahead, or, once it swings, along the circle round the hooked pin.
// Each frame its driver holds or lets go: holding hooks the pin inside the
// hook window and turns the nose inside; letting go gives the release its
// push and turns the body back in line with the turn's exit.
#include "race/car.hpp"

#include <cmath>

#include "foundation/angles.hpp"
#include "foundation/extension_methods.hpp"
#include "foundation/time_manager.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "race/pin.hpp"
#include "race/race_host.hpp"
#include "race/race_profiler.hpp"
#include "race/rope.hpp"
#include "road/road_object.hpp"

namespace {

// The swing: full speed on a short rope, half as fast again on a long one.
constexpr float kShortRope = 1.5f;
constexpr float kRopeRangeForBoost = 3;
constexpr float kLongRopeBoost = 0.5f;
constexpr float kNoseInsideDegrees = 30;

constexpr float kPlayerReleasePush = 0.25f;
constexpr float kComputerReleasePush = 0.6f;
constexpr float kPushbackLimitDegrees = 45;
constexpr float kPushback = 0.015f;

// The shorter way round from one rotation to another, as a spherical
// interpolation of rotations about z turns.
float TurnedTowards(float from, float to, float factor) {
    float difference = Quorvane::NormalizedDegrees(to - from);
    if (difference > 180) difference -= 360;
    return from + difference * factor;
}

rt::Vec2 ExitDirection(RoadObject& road) { return road.GetEndPoint().Up().xy(); }

}  // namespace

// ---- the physics step -------------------------------------------------------

bool Car::IsRunning() const {
    const RaceHost* host = RaceHost::Current();
    return host && host->IsStarted() && !isRaceOver_ && !IsDeath;
}

void Car::FixedUpdate() {
    if (!IsRunning()) return;
    const RaceProfileScope profile(RacePart::Cars);
    const float speed = CruisingSpeed();
    const float steer = rt::Clamp01(Quorvane::TimeManager::DeltaTime() * turnValue);
    rt::Vec2 target = GetObject().Up().xy() * speed;
    if (isRotationStarted_) {
        activePin_ = TargetPin();
        if (const Pin* pin = activePin_.Get()) target = SwingVelocity(*pin, speed);
    }
    rt::Rigidbody2D& body = Body();
    const rt::Vec2 velocity = body.Velocity();
    body.SetVelocity(velocity + (target - velocity) * steer);
}

// Along the circle round the pin: clockwise round a plain turn's pin (on the
// right), the other way round a mirrored one's, faster on a longer rope.
rt::Vec2 Car::SwingVelocity(const Pin& pin, float speed) const {
    const rt::Vec2 position = GetObject().Position().xy();
    const rt::Vec2 pinPosition = pin.GetObject().Position().xy();
    const float toPin = Quorvane::AngleBetweenVector2(position, pinPosition);
    const float theta = (LastPinRoad()->IsMirrored() ? toPin + 180 : toPin) * rt::kDegToRad;
    const rt::Vec2 tangent{-std::sin(theta), std::cos(theta)};
    const float ropeLength = rt::Distance(position, pinPosition);
    const float boost = 1 + kLongRopeBoost * rt::Clamp01((ropeLength - kShortRope) / kRopeRangeForBoost);
    return tangent * speed * boost;
}

// ---- the frame --------------------------------------------------------------

void Car::Update() {
    if (!IsRunning()) return;
    const RaceProfileScope profile(RacePart::Cars);
    if (driver_) {
        const RaceProfileScope driving(RacePart::Drivers);
        driver_->Drive(*this);
    }
    PlaceShadow();
    WatchForTutorialReleaseTime();
    if (IsHolding()) {
        if (!Hold()) return;
    } else {
        Release();
    }
    CorrectDrift();
}

bool Car::IsHolding() const { return isTutorialInProgress_ || DriverHolds(); }

bool Car::Hold() {
    rt::Rigidbody2D& body = Body();
    body.SetFreezeRotation(false);
    body.SetAngularVelocity(0);
    Pin* pin = TargetPin();
    activePin_ = pin;
    if (!pin) return false;

    const RoadObject& road = *LastPinRoad();
    const float toPin =
        Quorvane::AngleBetweenVector2(GetObject().Position().xy(), pin->GetObject().Position().xy());
    if (IsInsideHookWindow(road, toPin)) {
        SetSmokeRate(kSmokeRate);
        StartWheelTrails();
        isRotationStarted_ = true;
        const float nose = road.IsMirrored() ? toPin + 180 + kNoseInsideDegrees : toPin - kNoseInsideDegrees;
        TurnBodyTowards(nose, rt::Clamp01(Quorvane::TimeManager::DeltaTime() * angleTurnValue));
        pin->AttachToJoint(RaceIndex, body);
        isDrifting_ = false;
    }
    if (rope) rope->CalculateForPin(*pin, !hasActiveRopeConnection_);
    hasActiveRopeConnection_ = true;
    return true;
}

// The car has drawn level with the pin: the pin no longer lies ahead of it
// along the segment's heading c.
bool Car::IsInsideHookWindow(const RoadObject& road, float toPin) const {
    const float c = Quorvane::NormalizedDegrees(road.GetObject().Rotation());
    if (!road.IsMirrored()) {
        const float heading = c > 180 ? c - 360 : c;
        return heading - 180 <= toPin && toPin <= heading;
    }
    if (c > 180) toPin = std::abs(toPin);
    return c - 180 < toPin && toPin < c;
}

void Car::TurnBodyTowards(float degrees, float factor) {
    rt::Object& object = GetObject();
    object.SetRotation(TurnedTowards(object.Rotation(), degrees, factor));
}

void Car::Release() {
    if (hasActiveRopeConnection_) {
        CheckForPerfect();
        HandlePushback();
        if (Pin* pin = TargetPin()) pin->DetachFromJoint(RaceIndex);
        if (rope) rope->Hide();
        if (RaceHost* host = RaceHost::Current()) host->UpdateActivePin(*this);
        Body().SetAngularVelocity(0);
    }
    FinishWheelTrails();
    hasActiveRopeConnection_ = false;
    isRotationStarted_ = false;
}

void Car::CorrectDrift() {
    rt::Rigidbody2D& body = Body();
    if (isDrifting_) {
        const float off = Quorvane::ExtensionMethods::AngleTo(body.Velocity().Normalized(), driftCorrectionDirection_);
        body.SetAngularVelocity(0);
        TurnBodyTowards(GetObject().Rotation() + off,
                        rt::Clamp01(Quorvane::TimeManager::DeltaTime() * angleTurnBackValue));
    } else if (!hasActiveRopeConnection_) {
        body.SetAngularVelocity(0);
        FinishWheelTrails();
    }
}

// A car behind the leader gets a push along the turn's exit as it lets go.
void Car::CheckForPerfect() {
    RoadObject* road = LastPinRoad();
    if (!road || CurrentRank < 1) return;
    rt::Rigidbody2D& body = Body();
    const float push = IsPlayer() ? kPlayerReleasePush : kComputerReleasePush;
    body.SetVelocity(body.Velocity() + ExitDirection(*road) * push);
}

// A release close to the exit heading nudges the car sideways towards it and
// starts turning the body in line; a wild one is left alone.
void Car::HandlePushback() {
    RoadObject* road = LastPinRoad();
    if (!road) return;
    rt::Rigidbody2D& body = Body();
    const rt::Vec2 exit = ExitDirection(*road);
    const float exitDegrees = Quorvane::DirectionToDegree(exit);
    const float velocityDegrees = Quorvane::DirectionToDegree(body.Velocity().Normalized());
    float off = (exitDegrees - velocityDegrees) * (road->IsMirrored() ? -1.0f : 1.0f);
    if (off < -180) {
        off += 360;
    } else if (off > 180) {
        off -= 360;
    }
    if (std::abs(off) > kPushbackLimitDegrees) return;
    const rt::Vec2 sideways{off < 0 ? -kPushback : (off > 0 ? kPushback : 0.0f), 0};
    body.SetVelocity(body.Velocity() + rt::Rotate(sideways, GetObject().Rotation()));
    isDrifting_ = true;
    driftCorrectionDirection_ = exit;
}

// ---- a new target pin -------------------------------------------------------

// The rope comes off without a release's push or drift.
void Car::PinChanged() {
    if (!hasActiveRopeConnection_) return;
    if (Pin* pin = TargetPin()) pin->DetachFromJoint(RaceIndex);
    if (rope) rope->Hide();
    hasActiveRopeConnection_ = false;
    isRotationStarted_ = false;
}
