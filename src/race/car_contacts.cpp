// What a car runs into: index points and segment triggers that record its
// progress for the ranking from where it lined up (a sort changer also moves
// it to the other road level), walls that wreck it, other cars it bumps, and
// the guide areas the computer drivers feel for.
#include "race/car.hpp"

#include <utility>

#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/point_collider.hpp"
#include "race/race_host.hpp"
#include "race/race_layers.hpp"
#include "road/road_object.hpp"
#include "road/road_tags.hpp"

namespace {

constexpr float kGuideRadius = 0.5f;

constexpr float kRearBumpFactor = 0.5f;
constexpr float kFrontBumpFactor = 1.1f;

}  // namespace

// ---- triggers and collisions ------------------------------------------------

void Car::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Object& object = other.GetObject();
    if (object.CompareTag(PointCollider::kTag)) {
        OnIndexPointPassed(object);
    } else if (object.CompareTag(road_tags::kRoad)) {
        if (auto* road = object.GetComponentInParent<RoadObject>()) OnRoadEntered(*road);
    } else if (object.CompareTag(road_tags::kRoadWall)) {
        OnWallTouched();
    }
}

void Car::OnCollisionEnter2D(const rt::Collision2D& collision) {
    if (collision.OtherObject().CompareTag(road_tags::kRoadWall)) OnWallTouched();
}

void Car::OnCollisionExit2D(const rt::Collision2D& collision) {
    if (collision.OtherObject().CompareTag(road_tags::kCar) && collision.rigidbody) BumpInto(*collision.rigidbody);
}

void Car::OnIndexPointPassed(rt::Object& point) {
    const auto* marker = point.GetComponent<PointCollider>();
    if (!marker) return;
    if (marker->IsSortChanger) {
        const bool onLowerLevel = carSR && carSR->SortingLayerName() == race_layers::kCar;
        ChangeSortingLayerOfCar(onLowerLevel ? race_layers::kOverCar : race_layers::kCar);
    }
    if (isRaceOver_) return;
    if (const RoadObject* road = marker->Road()) RecordProgress(road->RoadCount(), RacingStatDetails::kPassedIndexPoint);
}

void Car::OnRoadEntered(RoadObject& road) {
    currentRoad_ = &road;
    if (!isRaceOver_) RecordProgress(road.RoadCount(), RacingStatDetails::kEnteredRoad);
    if (TeachesOn(road)) tutorial_ = StartRoutine(TutorialRoutine());
}

void Car::LineUpOn(const RoadObject& startRoad) {
    RecordProgress(startRoad.RoadCount(), RacingStatDetails::kEnteredRoad);
}

void Car::OnWallTouched() {
    if (!IsDeath && !isRaceOver_) KillCar();
}

// Told from both cars' sides, so the one behind ends at a quarter of its
// speed and the one ahead at 1.21 times its own.
void Car::BumpInto(rt::Rigidbody2D& otherBody) {
    const rt::Object& other = otherBody.GetObject();
    const rt::Vec2 towardsOther = other.Position().xy() - GetObject().Position().xy();
    const bool isBehind = rt::Dot(towardsOther, GetObject().Up().xy()) > 0 && rt::Dot(towardsOther, other.Up().xy()) > 0;
    rt::Rigidbody2D& body = Body();
    body.SetVelocity(body.Velocity() * (isBehind ? kRearBumpFactor : kFrontBumpFactor));
    otherBody.SetVelocity(otherBody.Velocity() * (isBehind ? kFrontBumpFactor : kRearBumpFactor));
}

// Progress only moves on along the road. A trigger met again (a back turn's
// level change is a point of the same turn, its exit crosses its entry)
// changes nothing: a car keeps the time it first got this far, or a leader
// would fall behind the cars it had already passed there.
void Car::RecordProgress(int roadIndex, int triggerCount) {
    if (std::pair(roadIndex, triggerCount) <= std::pair(racingStats_.RoadIndex, racingStats_.RoadTriggerCount)) return;
    racingStats_ = {roadIndex, triggerCount, static_cast<float>(GetWorld().Time().TimeSinceStart() * 1000)};
    if (RaceHost* host = RaceHost::Current()) host->OnRacingStatsChanged(*this);
}

// ---- computer drivers' guides -----------------------------------------------

bool Car::DetectAIFlingGuide() { return OverlapsGuide({race_layers::kAIFlingGuide}); }

bool Car::DetectAIEarlyReleaseGuide() {
    return OverlapsGuide({race_layers::kAIEarlyReleaseGuide, race_layers::kAIReleaseGuide});
}

bool Car::OverlapsGuide(std::initializer_list<std::string_view> layers) {
    const rt::Physics2D& physics = rt::Physics2D::Of(GetWorld());
    return physics.OverlapCircle(GetObject().Position().xy(), kGuideRadius, physics.Layers().Mask(layers),
                                 aiCheckResults_) > 0;
}
