// Bodies: driven by velocity, switched between kinds, kept in step with their
// objects both ways, set aside with their objects, and carrying the colliders
// below them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"

namespace {

using physics_test::ContactLog;
using physics_test::Lines;
using physics_test::PhysicsTest;
using rt::BodyType;
using rt::Vec2;
using ::testing::Contains;
using ::testing::Not;

// Compares two points axis by axis. The tests build objects with the fixture's helpers, advance
// the world with Steps, and then ask FoundAt which collider covers a point or read the object's
// position. Fifty steps make one second, so a speed of 5 covers one unit in ten steps, and most
// expected positions follow from that. Where a query comes without a step in between, the change
// has to work at once; where Steps(1) comes first, the move is taken over by that step.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(PhysicsTest, CarDrivenByVelocityEveryStepCoversTheDistance) {
    rt::Object& carObject = Car("car", {1, 1}, rt::Rotate({0, 5}, 30));
    Steps(50);  // one second
    ExpectNear(carObject.Position().xy(), Vec2{1, 1} + rt::Rotate({0, 5}, 30));
    EXPECT_NEAR(carObject.Rotation(), 0, 1e-4f);
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecond) {
    rt::Object& spinner = Body("spinner", {0, 0});
    spinner.AddComponent<rt::BoxCollider2D>();
    rt::Rigidbody2D& body = Rb(spinner);
    // Drag would slow the turn; without it 90 degrees per second for one second gives a quarter
    // turn.
    body.SetAngularDrag(0);
    body.SetAngularVelocity(90);
    EXPECT_NEAR(body.AngularVelocity(), 90, 1e-3f);
    Steps(50);
    EXPECT_NEAR(spinner.Rotation(), 90, 0.01f);
}

TEST_F(PhysicsTest, SettingsMadeBeforeTheBodyExistsReachIt) {
    rt::Object& object = world.CreateObject("late");
    // The object is inactive when the body is added, so the settings must be kept by the component
    // and handed on once the object becomes active.
    object.SetActive(false);
    rt::Rigidbody2D& body = object.AddComponent<rt::Rigidbody2D>();
    body.SetVelocity({2, 0});
    body.SetAngularVelocity(45);
    EXPECT_FALSE(body.IsAwake());
    object.SetActive(true);
    EXPECT_TRUE(body.IsAwake());
    EXPECT_NEAR(body.Velocity().x, 2, 1e-5f);
    EXPECT_NEAR(body.AngularVelocity(), 45, 1e-3f);
}

TEST_F(PhysicsTest, GravityIsOffUntilSet) {
    rt::Object& ball = Body("ball", {0, 0});
    ball.AddComponent<rt::CircleCollider2D>();
    Steps(25);
    ExpectNear(ball.Position().xy(), {0, 0});

    physics.SetGravity({0, -10});
    ExpectNear(physics.Gravity(), {0, -10});
    // Constant acceleration gives half of 10 × 1² = 5 units in one second. Adding up in steps
    // lands slightly off that: updating speed before position gives 10 × 0.02² × 1275 = 5.1, which
    // the tolerance covers.
    Steps(50);
    EXPECT_NEAR(ball.Position().y, -5, 0.2f);
}

TEST_F(PhysicsTest, DynamicBodyMovedByCodeKeepsItsVelocity) {
    rt::Object& carObject = Body("car", {0, 0});
    carObject.AddComponent<rt::BoxCollider2D>();
    Rb(carObject).SetVelocity({5, 0});
    Steps(10);
    // The car had reached x = 1 and is put back to 0, so the ten steps after this bring it to 1
    // again, now at the new height. Without the velocity it would stay at 0.
    carObject.SetPosition({0, 10, 3});
    carObject.SetRotation(45);
    Steps(10);
    ExpectNear(carObject.Position().xy(), {1, 10});
    EXPECT_NEAR(carObject.Position().z, 3, 1e-6f);  // depth is the object's own
    EXPECT_NEAR(carObject.Rotation(), 45, 1e-3f);
    ExpectNear(Rb(carObject).Velocity(), {5, 0});
}

TEST_F(PhysicsTest, StaticBodyFollowsItsObject) {
    rt::Object& wall = Body("wall", {0, 0}, BodyType::Static);
    wall.AddComponent<rt::BoxCollider2D>(Vec2{4, 0.5f});
    Steps(1);
    wall.SetPosition({10, 0, 0});
    wall.SetRotation(90);
    Steps(1);
    // Three probes tell a full move from a half one: the old place is empty, the top end is
    // reached at 1.8 of a half length of 2, and the side at 1.8 is clear because the wall is now
    // half a unit wide.
    EXPECT_EQ(FoundAt({0, 0}), nullptr);
    EXPECT_NE(FoundAt({10, 1.8f}), nullptr);  // stood up: 4 long along y
    EXPECT_EQ(FoundAt({11.8f, 0}), nullptr);
}

TEST_F(PhysicsTest, KinematicBodyGoesThroughWallsAndPushesCars) {
    rt::Object& mover = Car("mover", {0, 0}, {5, 0});
    Rb(mover).SetType(BodyType::Kinematic);
    Block("wall", {2, 0}, {0.5f, 4});
    rt::Object& parked = Body("parked", {6, 0});
    parked.AddComponent<rt::BoxCollider2D>();

    // Sixty steps at speed 5 make 6 units, past the wall at 2 and up to where the parked car
    // stood.
    Steps(60);

    EXPECT_GT(mover.Position().x, 5.9f);  // neither wall nor car slowed it
    EXPECT_GT(parked.Position().x, 6.5f);
    EXPECT_THAT(Log(mover).collisions, Contains("Enter parked"));
    // A kinematic body and a static one make no contact, so the wall is passed without an event.
    EXPECT_THAT(Log(mover).collisions, Not(Contains("Enter wall")));
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndKeepsItsOwnVelocity) {
    rt::Object& lift = Body("lift", {0, 0}, BodyType::Kinematic);
    lift.AddComponent<rt::BoxCollider2D>();
    rt::Rigidbody2D& body = Rb(lift);
    // For a kinematic body this takes effect in the next step. The velocity read afterwards is
    // still the body's own zero, so the five further steps do not carry it past the target.
    body.MovePosition({1, 2});
    body.MoveRotation(30);
    Steps(1);
    ExpectNear(lift.Position().xy(), {1, 2});
    EXPECT_NEAR(lift.Rotation(), 30, 1e-3f);
    ExpectNear(body.Velocity(), {0, 0});
    Steps(5);
    ExpectNear(lift.Position().xy(), {1, 2});

    body.MovePosition({1.5f, 2});  // a short move is swept
    Steps(1);
    ExpectNear(lift.Position().xy(), {1.5f, 2});
    ExpectNear(body.Velocity(), {0, 0});
}

TEST_F(PhysicsTest, MovePositionPlacesOtherBodiesAtOnce) {
    rt::Object& carObject = Body("car", {0, 0});
    Rb(carObject).MovePosition({3, 4});
    // No step has run: a body that is not kinematic is placed immediately.
    ExpectNear(carObject.Position().xy(), {3, 4});
}

TEST_F(PhysicsTest, StoppedCarTurnsStaticThenDrivesAgainWhenDynamic) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    Steps(10);
    rt::Rigidbody2D& body = Rb(carObject);
    body.SetType(BodyType::Static);
    EXPECT_EQ(body.Type(), BodyType::Static);
    Steps(10);
    // The first ten steps made one unit; the next ten add none because a static body does not
    // move.
    ExpectNear(carObject.Position().xy(), {1, 0});
    ExpectNear(body.Velocity(), {0, 0});

    body.SetType(BodyType::Dynamic);
    Steps(10);
    ExpectNear(carObject.Position().xy(), {2, 0});
}

TEST_F(PhysicsTest, SetMassOverridesDensity) {
    rt::Object& carObject = Body("car", {0, 0});
    carObject.AddComponent<rt::BoxCollider2D>(Vec2{1, 2});
    rt::Rigidbody2D& body = Rb(carObject);
    EXPECT_NEAR(body.Mass(), 2, 1e-5f);  // density 1 over 2 square units
    body.SetMass(5);
    EXPECT_NEAR(body.Mass(), 5, 1e-5f);
    carObject.AddComponent<rt::CircleCollider2D>();  // more shape, same mass
    EXPECT_NEAR(body.Mass(), 5, 1e-5f);
    // Zero takes the override away and the mass comes from the shapes again: the 1 by 2 box gives
    // 2, and a circle of radius 0.5 adds pi × 0.25.
    body.SetMass(0);
    EXPECT_NEAR(body.Mass(), 2 + rt::kPi * 0.25f, 1e-4f);
}

TEST_F(PhysicsTest, HeavierCarCarriesTheLighterAlong) {
    // A head-on push without bounce leaves both at the momentum's common speed.
    rt::Object& light = Body("light", {0, 0});
    light.AddComponent<rt::BoxCollider2D>().SetFriction(0);
    Rb(light).SetVelocity({4, 0});
    rt::Object& heavy = Body("heavy", {3, 0});
    heavy.AddComponent<rt::BoxCollider2D>().SetFriction(0);
    // The light box weighs 1 from its unit area, so momentum is 4 × 1 and the shared speed is 4 /
    // (1 + 3) = 1.
    Rb(heavy).SetMass(3);

    // The faces are 2 units apart, which takes 25 steps at speed 4; the other 25 let the pair
    // settle.
    Steps(50);

    EXPECT_NEAR(Rb(light).Velocity().x, 1, 0.05f);
    EXPECT_NEAR(Rb(heavy).Velocity().x, 1, 0.05f);
}

TEST_F(PhysicsTest, FrozenRotationIsNotTurnedByContacts) {
    for (bool frozen : {false, true}) {
        // The two targets are 10 units apart along y, so both cases run in one world without
        // touching each other.
        rt::Object& target = Body(frozen ? "frozen" : "free", {0, frozen ? 10.0f : 0.0f});
        target.AddComponent<rt::BoxCollider2D>(Vec2{0.5f, 3});
        Rb(target).SetFreezeRotation(frozen);
        EXPECT_EQ(Rb(target).FreezeRotation(), frozen);
        // A hit near the end of the long box.
        Car("hammer", {-2, target.Position().y + 1.2f}, {5, 0});
    }
    Steps(40);
    EXPECT_GT(std::abs(world.Find("free")->Rotation()), 5);
    // Exactly zero, with no tolerance: a frozen body must not turn at all, while the same hit
    // turns the free one by more than 5 degrees.
    EXPECT_EQ(world.Find("frozen")->Rotation(), 0);
}

TEST_F(PhysicsTest, DeactivatedCarLeavesTheWorldAndComesBackWhereItWasPut) {
    rt::Object& carObject = Car("car", {0, 0}, {0, 0});
    rt::Object& gate = Block("gate", {0, 0}, {2, 2}, true);
    Steps(2);
    ASSERT_EQ(Log(gate).triggers, (Lines{"Enter car"}));

    carObject.SetActive(false);
    // Moved while out of the physics world. Nothing may be found at the new place until the object
    // is active again, and it must then appear here and not where it left.
    carObject.SetPosition({20, 0, 0});
    Steps(2);
    // Being deactivated ends the overlap with a proper exit, so the gate is not left believing
    // that the car is inside.
    EXPECT_EQ(Log(gate).triggers, (Lines{"Enter car", "Exit car"}));
    EXPECT_EQ(FoundAt({20, 0}), nullptr);
    EXPECT_FALSE(Rb(carObject).IsAwake());

    carObject.SetActive(true);
    gate.SetPosition({20, 0, 0});
    Steps(2);
    EXPECT_NE(FoundAt({20, 0}), nullptr);
    EXPECT_TRUE(Rb(carObject).IsAwake());
    EXPECT_EQ(Log(gate).triggers, (Lines{"Enter car", "Exit car", "Enter car"}));
}

TEST_F(PhysicsTest, DisabledColliderStopsTouching) {
    rt::Object& carObject = Car("car", {0, 0}, {0, 0});
    rt::Object& gate = Block("gate", {0, 0}, {2, 2}, true);
    Steps(2);
    gate.GetComponent<rt::Collider2D>()->SetEnabled(false);
    // Nothing has moved: switching the collider off is enough to produce the exit, and switching
    // it back on gives a second enter.
    Steps(2);
    EXPECT_EQ(Log(carObject).triggers, (Lines{"Enter gate", "Exit gate"}));
    gate.GetComponent<rt::Collider2D>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(Log(carObject).triggers, (Lines{"Enter gate", "Exit gate", "Enter gate"}));
}

// ---- colliders on bodies -----------------------------------------------------

TEST_F(PhysicsTest, ChildColliderRidesOnItsParentsBodyAtItsOffset) {
    rt::Object& carObject = Body("car", {10, 0});
    // The bumper has no body of its own and sits 2 units to the right of the car. A quarter turn
    // therefore takes it from (12, 0) to (10, 2), and one second at speed 5 then to (10, 7).
    rt::Object& bumper = Thing("bumper", {12, 0}, &carObject);
    auto& bumperShape = bumper.AddComponent<rt::CircleCollider2D>(0.5f);
    EXPECT_EQ(bumperShape.AttachedRigidbody(), &Rb(carObject));

    carObject.SetRotation(90);
    Steps(1);
    EXPECT_EQ(FoundAt({12, 0}), nullptr);
    EXPECT_EQ(FoundAt({10, 2}), &bumperShape);

    Rb(carObject).SetVelocity({0, 5});
    Steps(50);
    EXPECT_EQ(FoundAt({10, 7}), &bumperShape);
    ExpectNear(bumper.Position().xy(), {10, 7});
}

TEST_F(PhysicsTest, ChildMovedWithinItsBodyIsRebuiltThere) {
    rt::Object& segment = Body("segment", {0, 0}, BodyType::Static);
    rt::Object& piece = Thing("piece", {3, 0}, &segment);
    auto& shape = piece.AddComponent<rt::BoxCollider2D>();
    Steps(1);
    // The body itself stays put, so the change shows in the child's local position alone; the step
    // must notice that and rebuild the shape.
    piece.SetLocalPosition({0, 3, 0});
    Steps(1);
    EXPECT_EQ(FoundAt({3, 0}), nullptr);
    EXPECT_EQ(FoundAt({0, 3}), &shape);
}

TEST_F(PhysicsTest, ColliderMovedUnderAnotherBodyRidesOnThatOne) {
    rt::Object& first = Body("first", {0, 0});
    rt::Object& second = Body("second", {5, 0});
    rt::Object& hook = Thing("hook", {1, 0}, &first);
    auto& shape = hook.AddComponent<rt::CircleCollider2D>(0.25f);
    EXPECT_EQ(shape.AttachedRigidbody(), &Rb(first));

    // The hook keeps its place in the world at (1, 0), 4 units left of its new body. Ten steps
    // then lift that body by one unit, and the shape goes with it to (1, 1).
    hook.SetParent(&second);
    Steps(1);
    EXPECT_EQ(shape.AttachedRigidbody(), &Rb(second));
    Rb(second).SetVelocity({0, 5});
    Steps(10);
    EXPECT_EQ(FoundAt({1, 1}), &shape);
}

struct ScaleCase {
    rt::Vec3 scale;
    Vec2 inside;
    Vec2 outside;
};

class RoadScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoadScaleTest, CollidersFollowTheirSegmentsScaleSetAfterPlacement) {
    const ScaleCase& c = GetParam();
    rt::Object& segment = Body("segment", {0, 0}, BodyType::Static);
    rt::Object& wall = Thing("wall", {2, 0}, &segment);
    auto& shape = wall.AddComponent<rt::BoxCollider2D>(Vec2{1, 1});
    auto& pin = segment.AddComponent<rt::CircleCollider2D>(0.25f);
    // A step runs before the scaling so that the shapes exist at their first size and have to be
    // rebuilt.
    Steps(1);

    segment.SetLocalScale(c.scale);  // the road is scaled once it is placed
    Steps(1);

    EXPECT_EQ(FoundAt(c.inside), &shape);
    EXPECT_EQ(FoundAt(c.outside), nullptr);
    // A circle stays a circle and takes the larger of the two scales, ignoring the sign. At scale
    // 2 the reach is 0.5, so the probes lie at 0.42 and 0.58; at scale -1 it is still 0.25.
    const float pinReach = 0.25f * std::max(std::abs(c.scale.x), std::abs(c.scale.y));
    EXPECT_EQ(FoundAt({0, pinReach - 0.08f}), &pin);
    EXPECT_EQ(FoundAt({0, pinReach + 0.08f}), nullptr);
}

// The wall is centred at 2 with a half width of 0.5, and scale affects both. At 2 it spans 3 to 5,
// so 4.9 is inside and 2.9 is not; at 0.5 it spans 0.75 to 1.25; mirrored it spans -2.5 to -1.5.
INSTANTIATE_TEST_SUITE_P(Scales, RoadScaleTest,
                         ::testing::Values(ScaleCase{{1, 1, 1}, {2.4f, 0}, {3.6f, 0}},
                                           ScaleCase{{0.5f, 0.5f, 0.5f}, {1.2f, 0}, {2, 0}},
                                           ScaleCase{{2, 2, 2}, {4.9f, 0.9f}, {2.9f, 0}},
                                           ScaleCase{{-1, 1, 1}, {-2, 0}, {2, 0}}));  // a mirrored turn

TEST_F(PhysicsTest, ColliderWithoutBodyStandsOnTheGroundWhereItsObjectIs) {
    rt::Object& post = Thing("post", {5, 5});
    auto& shape = post.AddComponent<rt::CircleCollider2D>(0.5f);
    EXPECT_EQ(shape.AttachedRigidbody(), nullptr);
    EXPECT_EQ(FoundAt({5, 5}), &shape);
    EXPECT_TRUE(shape.OverlapPoint({5.3f, 5}));

    post.SetPosition({-5, 5, 0});
    // The setter alone is not relied on here: a collider without a body is brought to its object's
    // new place by the step.
    Steps(1);
    EXPECT_EQ(FoundAt({5, 5}), nullptr);
    EXPECT_EQ(FoundAt({-5, 5}), &shape);
}

// A road laid in one frame: many pieces on the ground moved at once, some
// left where they stood; each one stands where its object went, once.
TEST_F(PhysicsTest, GroundCollidersMovedInOneStepEachStandWhereTheirObjectWent) {
    std::vector<rt::Object*> posts;
    for (int k = 0; k < 6; ++k) {
        posts.push_back(&Thing("post" + std::to_string(k), {static_cast<float>(k) * 3, 0}));
        posts.back()->AddComponent<rt::CircleCollider2D>(0.5f);
    }
    Steps(1);
    // Posts 0, 2 and 4 move and the others stay, so moved and unmoved neighbours alternate and a
    // mix-up between them would show.
    for (int k = 0; k < 6; k += 2) posts[static_cast<std::size_t>(k)]->SetPosition({static_cast<float>(k) * 3, 10, 0});
    Steps(1);
    for (int k = 0; k < 6; ++k) {
        const float x = static_cast<float>(k) * 3;
        const bool moved = k % 2 == 0;
        const rt::Collider2D* shape = posts[static_cast<std::size_t>(k)]->GetComponent<rt::Collider2D>();
        EXPECT_EQ(FoundAt({x, moved ? 10.0f : 0.0f}), shape) << k;
        // The other place must be empty as well, which catches a post that was rebuilt without its
        // old shape being removed.
        EXPECT_EQ(FoundAt({x, moved ? 0.0f : 10.0f}), nullptr) << k;
    }
}

TEST_F(PhysicsTest, BodyAddedLaterTakesTheCollidersAndGivesThemBackWhenDestroyed) {
    rt::Object& carObject = Thing("car", {0, 0});
    auto& shape = carObject.AddComponent<rt::BoxCollider2D>();
    // The collider came first, so the new body has to take it over, and its unit box at once gives
    // the body a mass of 1.
    rt::Rigidbody2D& body = carObject.AddComponent<rt::Rigidbody2D>();
    EXPECT_EQ(shape.AttachedRigidbody(), &body);
    EXPECT_NEAR(body.Mass(), 1, 1e-5f);

    body.SetVelocity({5, 0});
    Steps(10);
    EXPECT_EQ(FoundAt({1, 0}), &shape);

    // The collider outlives the body and stays where the car had got to, at x = 1, now attached to
    // none.
    world.DestroyImmediate(body);
    EXPECT_EQ(shape.AttachedRigidbody(), nullptr);
    Steps(10);
    ExpectNear(carObject.Position().xy(), {1, 0});  // nothing moves it now
    EXPECT_EQ(FoundAt({1, 0}), &shape);
}

TEST_F(PhysicsTest, ShapeChangesTakeEffectAtOnce) {
    rt::Object& post = Thing("post", {0, 0});
    auto& shape = post.AddComponent<rt::BoxCollider2D>();
    shape.SetSize({4, 1});
    // No step runs in this test, so the setters must rebuild the shape themselves. A width of 4
    // reaches 2 units from the centre, which covers 1.8.
    EXPECT_EQ(FoundAt({1.8f, 0}), &shape);
    shape.SetOffset({0, 3});
    EXPECT_EQ(FoundAt({0, 0}), nullptr);
    EXPECT_EQ(FoundAt({1.8f, 3}), &shape);
}

TEST_F(PhysicsTest, ShapesWithoutAreaMakeNoFixture) {
    rt::Object& post = Thing("post", {0, 0});
    // A box without width, a circle without radius and an edge with a single point are accepted as
    // components but cover nothing, and the step afterwards has to cope with them.
    post.AddComponent<rt::BoxCollider2D>(Vec2{0, 1});
    post.AddComponent<rt::CircleCollider2D>(0.0f);
    post.AddComponent<rt::EdgeCollider2D>(std::vector<Vec2>{{0, 0}});
    EXPECT_EQ(FoundAt({0, 0}, 1), nullptr);
    Steps(1);
}

}  // namespace
