// Contact hooks: told after the step, once per entry, to both sides, and to
// both a collider's object and its body's object; sides that went away in the
// meantime are skipped.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "physics_fixture.hpp"

namespace {

using physics_test::ContactLog;
using physics_test::Lines;
using physics_test::PhysicsTest;
using rt::Vec2;

/// Runs an action when its object's collider enters a trigger.
struct OnEnter : rt::Behaviour {
    std::function<void(rt::Collider2D&)> action;
    void OnTriggerEnter2D(rt::Collider2D& other) override { action(other); }
};

TEST_F(PhysicsTest, TriggerIsEnteredAndLeftOncePerPassOnBothSides) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    rt::Object& gate = Block("gate", {2, 0}, {0.5f, 4}, true);

    Steps(40);  // through the gate
    carObject.GetComponent<physics_test::Driver>()->velocity = {-5, 0};
    Steps(40);  // and back

    const Lines twice{"Enter gate", "Exit gate", "Enter gate", "Exit gate"};
    EXPECT_EQ(Log(carObject).triggers, twice);
    EXPECT_EQ(Log(gate).triggers, (Lines{"Enter car", "Exit car", "Enter car", "Exit car"}));
    EXPECT_TRUE(Log(carObject).collisions.empty());
}

TEST_F(PhysicsTest, TriggerCarNoticesTriggerGates) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    carObject.GetComponent<rt::Collider2D>()->SetIsTrigger(true);
    rt::Object& gate = Block("gate", {2, 0}, {0.5f, 4}, true);

    Steps(40);

    EXPECT_EQ(Log(carObject).triggers, (Lines{"Enter gate", "Exit gate"}));
    EXPECT_EQ(Log(gate).triggers, (Lines{"Enter car", "Exit car"}));
}

TEST_F(PhysicsTest, HooksReachTheColliderObjectAndItsBodyObject) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    rt::Object& segment = Body("segment", {2, 0}, rt::BodyType::Static);
    segment.AddComponent<ContactLog>();
    rt::Object& entry = Thing("entry", {2, 0}, &segment);
    entry.AddComponent<rt::BoxCollider2D>(Vec2{0.5f, 4}).SetIsTrigger(true);
    entry.AddComponent<ContactLog>();

    Steps(40);

    const Lines passed{"Enter car", "Exit car"};
    EXPECT_EQ(Log(entry).triggers, passed);
    EXPECT_EQ(Log(segment).triggers, passed);
    EXPECT_EQ(Log(carObject).triggers, (Lines{"Enter entry", "Exit entry"}));
}

TEST_F(PhysicsTest, CollisionTellsEachSideTheOtherAndHowTheyMet) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    rt::Object& wall = Body("wall", {2, 0}, rt::BodyType::Static);
    wall.AddComponent<rt::BoxCollider2D>(Vec2{0.5f, 4});
    wall.AddComponent<ContactLog>();

    ASSERT_TRUE(world.RunUntil([&] { return !Log(carObject).collisions.empty(); }, 60));
    const rt::Collision2D& hit = Log(carObject).collisionDetails.at(0);
    EXPECT_EQ(hit.collider, wall.GetComponent<rt::Collider2D>());
    EXPECT_EQ(hit.rigidbody, &Rb(wall));
    EXPECT_EQ(hit.ownCollider, carObject.GetComponent<rt::Collider2D>());
    EXPECT_EQ(hit.ownRigidbody, &Rb(carObject));
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);  // the wall pushes the car back
    EXPECT_NEAR(hit.relativeVelocity.x, -5, 1e-3f);
    ASSERT_GE(hit.pointCount, 1);
    for (Vec2 point : hit.Points()) EXPECT_NEAR(point.x, 1.75f, 0.05f);

    const rt::Collision2D& felt = Log(wall).collisionDetails.at(0);
    EXPECT_EQ(felt.collider, carObject.GetComponent<rt::Collider2D>());
    EXPECT_NEAR(felt.normal.x, 1, 1e-3f);
    EXPECT_NEAR(felt.relativeVelocity.x, 5, 1e-3f);

    carObject.GetComponent<physics_test::Driver>()->velocity = {-5, 0};
    Steps(10);
    EXPECT_EQ(Log(carObject).collisions, (Lines{"Enter wall", "Exit wall"}));
    EXPECT_EQ(Log(wall).collisions, (Lines{"Enter car", "Exit car"}));
    EXPECT_EQ(Log(carObject).collisionDetails.at(1).pointCount, 0);
}

TEST_F(PhysicsTest, GroundColliderHasNoBodyToTell) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    Block("wall", {2, 0}, {0.5f, 4});
    ASSERT_TRUE(world.RunUntil([&] { return !Log(carObject).collisions.empty(); }, 60));
    EXPECT_EQ(Log(carObject).collisionDetails.at(0).rigidbody, nullptr);
}

TEST_F(PhysicsTest, WallChainCountsAsOneContactWhereTwoSegmentsMeet) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    rt::Object& wall = Thing("wall", {2, 0});
    wall.AddComponent<rt::EdgeCollider2D>(std::vector<Vec2>{{0, -2}, {0, 0}, {0, 2}});
    wall.AddComponent<ContactLog>();

    Steps(30);  // pressed against the wall across the middle point
    carObject.GetComponent<physics_test::Driver>()->velocity = {-5, 0};
    Steps(10);

    EXPECT_EQ(Log(wall).collisions, (Lines{"Enter car", "Exit car"}));
    EXPECT_LT(carObject.Position().x, 1.5f);
}

// Which collider Box2D lists first is its own business, so these tests only
// check the side whose hooks run in a known order: the car's own behaviours.
class HookOrderTest : public PhysicsTest {
protected:
    /// A car whose OnEnter runs before its contact log.
    rt::Object& ActingCar(std::function<void(rt::Collider2D&)> action) {
        rt::Object& object = Body("car", {0, 0});
        object.AddComponent<rt::BoxCollider2D>();
        object.AddComponent<physics_test::Driver>().velocity = {5, 0};
        object.AddComponent<OnEnter>().action = std::move(action);
        object.AddComponent<ContactLog>();
        return object;
    }
};

TEST_F(HookOrderTest, ContactEndedByCodeIsToldAtTheNextStep) {
    rt::Object* gate = nullptr;
    rt::Object& carObject = ActingCar([&](rt::Collider2D&) { gate->SetActive(false); });
    gate = &Block("gate", {2, 0}, {0.5f, 4}, true);

    Steps(40);

    EXPECT_EQ(Log(carObject).triggers, (Lines{"Enter gate", "Exit gate"}));
    EXPECT_LE(Log(*gate).triggers.size(), 1u);  // maybe the entry, never the exit
}

TEST_F(HookOrderTest, BehavioursOfAnObjectDeactivatedByAnEarlierHookAreSkipped) {
    rt::Object* carObject = nullptr;
    carObject = &ActingCar([&](rt::Collider2D&) { carObject->SetActive(false); });
    rt::Object& gate = Block("gate", {2, 0}, {0.5f, 4}, true);

    Steps(40);

    EXPECT_TRUE(Log(*carObject).triggers.empty());
    EXPECT_EQ(Log(gate).triggers, (Lines{"Enter car", "Exit car"}));
}

TEST_F(HookOrderTest, ObjectsDestroyedInAHookGoWithoutHarm) {
    rt::Object* wall = nullptr;
    // Entering the gate destroys the gate's collider at once and the wall at the frame's end.
    rt::Object& carObject = ActingCar([&](rt::Collider2D& other) {
        world.DestroyImmediate(other);
        world.Destroy(*wall);
    });
    rt::Object& gate = Block("gate", {2, 0}, {0.5f, 4}, true);
    wall = &Body("wall", {4, 0}, rt::BodyType::Static);
    wall->AddComponent<rt::BoxCollider2D>(Vec2{0.5f, 4});

    Steps(60);

    EXPECT_TRUE(Log(carObject).triggers.empty());  // the gate was gone before the log heard of it
    EXPECT_LE(Log(gate).triggers.size(), 1u);
    EXPECT_TRUE(Log(carObject).collisions.empty());
    EXPECT_GT(carObject.Position().x, 5);  // the wall went before the car reached it
}

TEST_F(PhysicsTest, CarDestroyingItselfOnContactStopsCleanly) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    rt::Object& wall = Block("wall", {2, 0}, {0.5f, 4});
    const rt::Ref<rt::Object> carRef(&carObject);
    struct Wreck : rt::Behaviour {
        void OnCollisionEnter2D(const rt::Collision2D&) override { GetWorld().Destroy(GetObject()); }
    };
    carObject.AddComponent<Wreck>();

    Steps(40);

    EXPECT_FALSE(carRef);
    EXPECT_EQ(Log(wall).collisions, (Lines{"Enter car"}));
    EXPECT_EQ(physics.OverlapCircleFirst({1.2f, 0}, 0.3f, rt::LayerMask::Everything()), nullptr);
}

}  // namespace
