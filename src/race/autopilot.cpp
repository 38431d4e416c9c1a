#include "race/autopilot.hpp"

#include <cmath>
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

// Each hold reads the release guides afresh: the last turn's would end the
// next hold on its first frame.
void Autopilot::Touch(bool down) {
    rt::Input::Of(GetWorld()).InjectTouch(kFingerId, touchPoint, down);
    holding_ = down;
    if (!down) inReleaseGuide_ = false;
}
