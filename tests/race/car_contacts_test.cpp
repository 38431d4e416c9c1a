// What the car makes of the road's triggers and of other cars.
#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/point_collider.hpp"
#include "race/point_index_text.hpp"
#include "race/rope.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

// Hands a car its contacts by calling its trigger and collision handlers directly, so a test picks
// the exact order in which the car meets things. The helpers put a gate on a road segment, hang an
// index point below it, or make up the collision record of two cars. Progress is then read from
// the car's RacingStats and from the host's statsChanges, which grows only when the car gets
// further. The guide queries and the layer table are checked against the physics world itself.
class CarContactsTest : public RaceTest {
protected:
    // The collider sits on the segment's own object, which ties the gate to its road. A repeat
    // call adds another gate to the same segment, which the car meets as entering it again.
    rt::Collider2D& SegmentGate(TestSegment& segment) {
        auto& gate = segment.GetObject().AddComponent<rt::BoxCollider2D>();
        gate.SetIsTrigger(true);
        return gate;
    }
    // Builds the links from a contact to its road: the tag marks the object as a point, its
    // PointCollider names the index, and the index names the segment.
    rt::Collider2D& IndexPoint(TestSegment& segment, bool sortChanger) {
        rt::Object& label = world.CreateObject("label", &segment.GetObject());
        auto& index = label.AddComponent<PointIndexText>();
        index.Road = &segment;
        rt::Object& point = world.CreateObject("point", &label);
        point.SetTag(PointCollider::kTag);
        auto& marker = point.AddComponent<PointCollider>();
        marker.PointIndex = &index;
        marker.IsSortChanger = sortChanger;
        auto& area = point.AddComponent<rt::BoxCollider2D>();
        area.SetIsTrigger(true);
        return area;
    }
    // The record is seen from the first car: collider and rigidbody are the other's, the own
    // fields are its own. Only the exit handler is called, so the effect tested belongs to the end
    // of a contact. Swap the arguments for the other car's side.
    static void Bump(Car& car, Car& other) {
        rt::Collision2D collision;
        collision.collider = other.GetObject().GetComponent<rt::Collider2D>();
        collision.rigidbody = &other.Body();
        collision.ownCollider = car.GetObject().GetComponent<rt::Collider2D>();
        collision.ownRigidbody = &car.Body();
        car.OnCollisionExit2D(collision);
    }
    int LayerOf(const char* name) { return rt::Physics2D::Of(world).Layers().IndexOf(name); }
};

TEST_F(CarContactsTest, EnteringASegmentAndPassingItsPointRecordProgress) {
    Segment(RoadTypes::Straight);
    TestSegment& turn = Turn({3, 6});
    Car& car = TakeCar(true);
    // Moves the clock off zero, so that an EnterTime never written could not match below.
    Frames(3);

    car.OnTriggerEnter2D(SegmentGate(turn));
    EXPECT_EQ(car.CurrentRoad(), &turn);
    EXPECT_EQ(car.RacingStats().RoadIndex, turn.RoadCount());
    EXPECT_EQ(car.RacingStats().RoadTriggerCount, RacingStatDetails::kEnteredRoad);
    // The clock runs in seconds and EnterTime in milliseconds: 0.05 s is stored as 50.
    EXPECT_FLOAT_EQ(car.RacingStats().EnterTime, static_cast<float>(world.Time().TimeSinceStart() * 1000));

    car.OnTriggerEnter2D(IndexPoint(turn, false));
    EXPECT_EQ(car.RacingStats().RoadIndex, turn.RoadCount());
    EXPECT_EQ(car.RacingStats().RoadTriggerCount, RacingStatDetails::kPassedIndexPoint);
    EXPECT_EQ(host.statsChanges, 2);
}

// A back turn's exit crosses its own entry, and its level change is a
// point of the same turn: a car meets triggers again that it has passed.
TEST_F(CarContactsTest, ProgressNeverGoesBackAlongTheRoad) {
    TestSegment& straight = Segment(RoadTypes::Straight);
    TestSegment& turn = Turn({3, 6});
    Car& car = TakeCar(true);
    rt::Collider2D& point = IndexPoint(turn, false);
    rt::Collider2D& levelChange = IndexPoint(turn, true);
    car.OnTriggerEnter2D(SegmentGate(turn));
    car.OnTriggerEnter2D(point);
    // A copy, so it keeps the first EnterTime whatever the later contacts do to the car's stats.
    const RacingStatDetails first = car.RacingStats();
    // Time has to pass here, or a rewritten EnterTime would equal the old one and go unnoticed.
    Frames(3);

    car.OnTriggerEnter2D(levelChange);
    car.OnTriggerEnter2D(point);
    car.OnTriggerEnter2D(SegmentGate(turn));
    // The straight comes before the turn, so this contact would lower the road index if the latest
    // one simply won.
    car.OnTriggerEnter2D(SegmentGate(straight));
    EXPECT_EQ(car.RacingStats().RoadIndex, turn.RoadCount());
    EXPECT_EQ(car.RacingStats().RoadTriggerCount, RacingStatDetails::kPassedIndexPoint);
    EXPECT_FLOAT_EQ(car.RacingStats().EnterTime, first.EnterTime) << "it keeps the time it first got this far";
    EXPECT_EQ(host.statsChanges, 2) << "nothing new to rank";
}

TEST_F(CarContactsTest, NothingIsRecordedOnceStoppedAtTheFinish) {
    TestSegment& turn = Turn({3, 6});
    Car& car = TakeCar(true);
    car.CurrentRank = 1;
    // The car stops before its first contact, so its trigger count is still 0 and the host has
    // heard of no change.
    car.StopCar();
    car.OnTriggerEnter2D(SegmentGate(turn));
    car.OnTriggerEnter2D(IndexPoint(turn, false));
    EXPECT_EQ(car.RacingStats().RoadTriggerCount, 0);
    EXPECT_EQ(host.statsChanges, 0);
}

TEST_F(CarContactsTest, ASortChangerMovesTheCarBetweenTheRoadLevels) {
    TestSegment& turn = Turn({3, 6});
    Car& car = TakeCar(true);
    rt::Collider2D& changer = IndexPoint(turn, true);

    // One changer works both ways: the first contact lifts the car to the upper level and the next
    // brings it back. The physics layer and the sorting layers of body, shadow and rope must
    // change together, or the car would be drawn on one level and collide on the other.
    car.OnTriggerEnter2D(changer);
    EXPECT_EQ(car.GetObject().Layer(), LayerOf(race_layers::kOverCar));
    EXPECT_EQ(car.carSR->SortingLayerName(), race_layers::kOverCar);
    EXPECT_EQ(car.shadow->SortingLayerName(), race_layers::kOverCar);
    EXPECT_EQ(car.rope->ropeSprite->SortingLayerName(), race_layers::kOverCar);

    car.OnTriggerEnter2D(changer);
    EXPECT_EQ(car.GetObject().Layer(), LayerOf(race_layers::kCar));
    EXPECT_EQ(car.carSR->SortingLayerName(), race_layers::kCar);
}

TEST_F(CarContactsTest, CarsMeetOnlyTheRoadLevelTheyDriveOn) {
    const rt::PhysicsLayers& layers = rt::Physics2D::Of(world).Layers();
    const int car = LayerOf(race_layers::kCar), overCar = LayerOf(race_layers::kOverCar);
    const int road = LayerOf(race_layers::kRoad), overRoad = LayerOf(race_layers::kOverRoad);
    EXPECT_TRUE(layers.LayerCollision(car, road));
    EXPECT_TRUE(layers.LayerCollision(car, car));
    EXPECT_TRUE(layers.LayerCollision(overCar, overRoad));
    EXPECT_TRUE(layers.LayerCollision(overCar, overCar));
    EXPECT_FALSE(layers.LayerCollision(car, overRoad));
    EXPECT_FALSE(layers.LayerCollision(overCar, road));
    // Cars on different levels pass over and under each other.
    EXPECT_FALSE(layers.LayerCollision(car, overCar));
    for (const char* guide :
         {race_layers::kAIFlingGuide, race_layers::kAIReleaseGuide, race_layers::kAIEarlyReleaseGuide}) {
        EXPECT_FALSE(layers.LayerCollision(LayerOf(guide), car)) << guide << " is only ever queried";
    }
}

TEST_F(CarContactsTest, ABumpSlowsTheCarBehindToAQuarterAndSpeedsTheOneAheadBy121Percent) {
    Car& rear = TakeCar(true, {0, 0});
    // Both cars move up at 4, so only their places tell them apart: this one is 1.2 further along
    // y.
    Car& front = TakeCar(false, {0.3f, 1.2f});
    rear.Body().SetVelocity({0, 4});
    front.Body().SetVelocity({0, 4});

    // Each car gets its own exit. The rear drops to 4 × 0.25 = 1 and the front rises to 4 × 1.21 =
    // 4.84.
    Bump(rear, front);
    Bump(front, rear);
    EXPECT_NEAR(rear.Body().Velocity().y, 1, 1e-5f);
    EXPECT_NEAR(front.Body().Velocity().y, 4 * 1.21f, 1e-5f);
}

TEST_F(CarContactsTest, GuideQueriesSeeOnlyTheirOwnLayers) {
    Car& car = TakeCar(false, {10, 10});
    auto guide = [&](const char* layer, rt::Vec2 at) {
        rt::Object& area = world.CreateObject(layer);
        area.SetLayer(LayerOf(layer));
        area.SetPosition({at, 0});
        area.AddComponent<rt::BoxCollider2D>(rt::Vec2{1, 1}).SetIsTrigger(true);
    };
    guide(race_layers::kAIFlingGuide, {10, 10.8f});  // reaches into the 0.5 circle round the car
    guide(race_layers::kAIReleaseGuide, {20, 20});
    // A frame runs between placing things and asking, so that the queries see the new places.
    Frames(1);
    EXPECT_TRUE(car.DetectAIFlingGuide());
    EXPECT_FALSE(car.DetectAIEarlyReleaseGuide());

    // Half its width is 0.5, so its right edge is at x 9.7, only 0.3 from the car at 10.
    guide(race_layers::kAIEarlyReleaseGuide, {9.2f, 10});
    Frames(1);
    EXPECT_TRUE(car.DetectAIEarlyReleaseGuide());
    // The release area reaches down to y 19.5, exactly 0.5 above the car, so it just meets the
    // circle. The other two guides are far behind by now.
    car.GetObject().SetPosition({20, 19});
    Frames(1);
    EXPECT_TRUE(car.DetectAIEarlyReleaseGuide()) << "the normal release guide counts as well";
    EXPECT_FALSE(car.DetectAIFlingGuide());
}

}  // namespace
}  // namespace race_test
