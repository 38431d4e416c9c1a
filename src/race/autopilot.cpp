#include "race/autopilot.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/input/input.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/race_host.hpp"
#include "road/road_object.hpp"

void Autopilot::SetCar(Car* car) { car_ = car; }

void Autopilot::Update() {
    Car* car = car_.Get();
    const RaceHost* host = RaceHost::Current();
    if (!car || !host || !host->IsStarted() || car->IsDeath || car->IsRaceOver()) {
        if (holding_) Touch(false);
        return;
    }
    if (car->IsTutorialInProgress()) {
        DoAsTheTutorialSays(*car);
        return;
    }
    askedAt_.reset();
    if (!holding_) {
        if (car->DetectAIFlingGuide()) Touch(true);
        return;
    }
    const bool wasInReleaseGuide = std::exchange(inReleaseGuide_, car->DetectAIEarlyReleaseGuide());
    if (inReleaseGuide_ ? HeadsOut(*car) : wasInReleaseGuide) Touch(false);
}

// The way out is the heading at the turn's perfect point, where a drift out ends.
bool Autopilot::HeadsOut(const Car& car) const {
    RoadObject* turn = car.LastPinRoad();
    if (!turn) return false;
    const rt::Vec2 way = turn->GetPerfectPoint().Up().xy();
    const rt::Vec2 velocity = car.Body().Velocity();
    const float off = std::atan2(rt::Cross(velocity, way), rt::Dot(velocity, way)) * rt::kRadToDeg;
    return std::abs(off) <= kReleaseDegrees;
}

// A player learning reads what the lesson asks while the race stands frozen,
// and does as told: the lesson asks for the finger as it freezes the race
// (unless it is down already), and keeps the car on its rope until it asks
// to let go.
void Autopilot::DoAsTheTutorialSays(const Car& car) {
    const bool asked = !car.IsTutorialReleaseTime();
    if (asked == holding_) {
        askedAt_.reset();
        return;
    }
    const double now = GetWorld().Time().UnscaledTime();
    if (!askedAt_) askedAt_ = now;
    if (now - *askedAt_ < kReadingSeconds) return;
    Touch(asked);
    askedAt_.reset();
}

// Each hold reads the release guides afresh: the last turn's would end the
// next hold on its first frame.
void Autopilot::Touch(bool down) {
    rt::Input::Of(GetWorld()).InjectTouch(kFingerId, touchPoint, down);
    holding_ = down;
    if (!down) inReleaseGuide_ = false;
}
