#include "race/race_camera_framing.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/car.hpp"
#include "race/turns_ahead.hpp"
#include "road/road_creator.hpp"

namespace {

/// The road ahead in view: where the car gets to in this long at cruising speed.
constexpr float kLookAheadSeconds = 0.8f;

/// A coming turn's pin joins the framing this long before the car enters the
/// turn, eased in over kEaseInSeconds before that, and leaves it over
/// kLetGoSeconds once the car is on the turn. The camera needs about half a
/// second to take in a pin, so it is well in view by the last second.
constexpr float kFrameTurnSeconds = 1.8f;
constexpr float kEaseInSeconds = 0.8f;
constexpr float kLetGoSeconds = 0.3f;

/// The pins that must be on screen: those the car enters within this long at
/// cruising speed, eased in just before so that the view grows, never jumps.
constexpr float kHoldTurnSeconds = 1.5f;
constexpr float kHoldEaseSeconds = 0.4f;

constexpr float kTurnsInSightSeconds =
    std::max(kFrameTurnSeconds + kEaseInSeconds, kHoldTurnSeconds + kHoldEaseSeconds);

/// Room round the car and a pin in the framing: about half the road's width
/// round the car, so the road it is on and the cars beside it show, and a
/// pin's radius and more.
constexpr float kCarRoom = 2.0f;
constexpr float kPinRoom = 0.8f;
/// Room round them in what must be on screen: half the car's length, a pin's
/// radius, and a little more.
constexpr float kHeldCarRoom = 0.9f;
constexpr float kHeldPinRoom = 0.75f;

/// The framing point's speed, which the lead follows, is smoothed over this long.
constexpr float kLeadSmoothing = 0.1f;

/// The view grows over about kZoomOutSeconds and settles back over about kZoomInSeconds.
constexpr float kZoomOutSeconds = 0.3f;
constexpr float kZoomInSeconds = 1.5f;

/// How much of the way from the car to a turn's pin the framing takes in.
float FramingPull(float seconds) {
    if (seconds < 0) return rt::Clamp01(1 + seconds / kLetGoSeconds);
    return rt::Clamp01((kFrameTurnSeconds + kEaseInSeconds - seconds) / kEaseInSeconds);
}

/// How much of the way from the car to a turn's pin must be on screen.
float HoldingPull(float seconds) {
    if (seconds < 0) return 0;
    return rt::Clamp01((kHoldTurnSeconds + kHoldEaseSeconds - seconds) / kHoldEaseSeconds);
}

/// Moves `from` towards `to` as a lag of `settle` seconds does over `dt`.
float Settle(float from, float to, float settle, float dt) { return from + (to - from) * (dt / (settle + dt)); }

}  // namespace

void RaceCameraFraming::Frame(Car& car) {
    car_ = &car;
    const Sight sight = LookAround(car);
    framingPoint_ = sight.wanted.Centre();
    framingVelocity_ = {};
    GetObject().SetPosition({framingPoint_, 0});
    if (Camera2DFollow* camera = follow.Get()) {
        camera->SetTarget(&GetObject());
        camera->SetInitialPosition(GetObject().Position());
    }
    if (rt::Camera* camera = lens.Get()) camera->SetOrthographicSize(std::max(WantedSize(sight), NeededSize(sight)));
}

void RaceCameraFraming::FixedUpdate() {
    const Car* car = car_.Get();
    if (!car || !lens) return;
    const float step = GetWorld().Time().FixedDeltaTime();
    const rt::Vec2 point = LookAround(*car).wanted.Centre();
    framingVelocity_ += ((point - framingPoint_) / step - framingVelocity_) * (step / (kLeadSmoothing + step));
    framingPoint_ = point;
    const float lead = follow ? follow->damping : 0;
    GetObject().SetPosition({framingPoint_ + framingVelocity_ * lead, 0});
}

void RaceCameraFraming::LateUpdate() {
    const Car* car = car_.Get();
    rt::Camera* camera = lens.Get();
    if (!car || !camera) return;
    const Sight sight = LookAround(*car);
    const float size = camera->OrthographicSize();
    const float wanted = WantedSize(sight);
    const float settled = Settle(size, wanted, wanted > size ? kZoomOutSeconds : kZoomInSeconds,
                                 GetWorld().Time().DeltaTime());
    camera->SetOrthographicSize(std::max(settled, NeededSize(sight)));
}

RaceCameraFraming::Sight RaceCameraFraming::LookAround(const Car& car) const {
    const rt::Object& object = car.GetObject();
    const rt::Vec2 at = object.Position().xy();
    const float speed = car.CruisingSpeed();
    Sight sight;
    sight.wanted.Add(at, kCarRoom);
    sight.wanted.Add(at + object.Up().xy() * (speed * kLookAheadSeconds), 0);
    sight.needed.Add(at, kHeldCarRoom);
    const RoadCreator* roads = road.Get();
    if (!roads) return sight;
    for (const TurnAhead& turn :
         TurnsAhead(roads->ActiveRoads(), car.RacingStats().RoadIndex, at, speed, kTurnsInSightSeconds)) {
        const rt::Vec2 toPin = turn.pin - at;
        if (const float pull = FramingPull(turn.seconds); pull > 0) sight.wanted.Add(at + toPin * pull, kPinRoom);
        if (const float pull = HoldingPull(turn.seconds); pull > 0) sight.needed.Add(at + toPin * pull, kHeldPinRoom);
    }
    return sight;
}

float RaceCameraFraming::WantedSize(const Sight& sight) const {
    return std::max(slowCarHalfHeight, sight.wanted.HalfHeightToShow(lens->Aspect()));
}

float RaceCameraFraming::NeededSize(const Sight& sight) const {
    return sight.needed.HalfHeightToShowFrom(lens->GetObject().Position().xy(), lens->Aspect());
}
