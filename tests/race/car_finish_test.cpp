// The finish skid and the wreck.
#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/rope.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

// The rank counts from 0, so 0 is the leader. The wait is in seconds, from StopCar() to the moment
// IsRaceOver() turns true and the skid begins.
struct SkidCase {
    const char* name;
    int rank;
    float wait;
};

class CarFinishSkidTest : public RaceTest, public ::testing::WithParamInterface<SkidCase> {};

// The test follows the stop through its stages: StopCar() is called, the race is over for the car
// after the wait, the skid runs with marks on the road, and the body turns Static at its end.
TEST_P(CarFinishSkidTest, TheLeaderWaitsAMomentAndEveryCarSkidsThreeQuartersOfASecond) {
    const SkidCase& skid = GetParam();
    Car& car = TakeCar(true);
    car.CurrentRank = skid.rank;
    car.Body().SetVelocity({0, 6});
    Frames(1);

    const double stopCalled = world.Time().TimeSinceStart();
    car.StopCar();
    ASSERT_TRUE(world.RunUntil([&] { return car.IsRaceOver(); }, 60));
    const double skidStart = world.Time().TimeSinceStart();
    EXPECT_GE(skidStart - stopCalled, skid.wait);
    // A change can only be seen on a frame, so the wait may look up to one frame longer than it
    // is.
    EXPECT_LT(skidStart - stopCalled, skid.wait + kFrame + 1e-4);
    EXPECT_NE(car.LeftActiveTrail(), nullptr) << "the skid leaves marks";

    ASSERT_TRUE(world.RunUntil([&] { return car.Body().Type() == rt::BodyType::Static; }, 120));
    // Start and end of the skid are both read on frames, hence a tolerance of one and a half
    // frames on the 0.75 seconds.
    EXPECT_NEAR(world.Time().TimeSinceStart() - skidStart, 0.75, 1.5 * kFrame);
    EXPECT_EQ(car.Body().Velocity(), rt::Vec2(0, 0));
    EXPECT_EQ(car.LeftActiveTrail(), nullptr);
    EXPECT_EQ(host.stopped, 1) << "the player's stop ends the race";
}

// Only rank 0 waits, for 0.075 seconds; the others start their skid straight away.
INSTANTIATE_TEST_SUITE_P(ByRank, CarFinishSkidTest,
                         ::testing::Values(SkidCase{"Leader", 0, 0.075f}, SkidCase{"Second", 1, 0},
                                           SkidCase{"Fifth", 4, 0}),
                         CaseName<SkidCase>);

TEST_F(RaceTest, TheSkidSlowsTheCarWhileItSpins) {
    Car& car = TakeCar(false);
    // Any rank but 0 skips the leader's wait, so the twenty frames below are all spent skidding.
    car.CurrentRank = 1;
    car.Body().SetVelocity({0, 6});
    Frames(1);
    car.StopCar();
    Frames(20);
    // From 6, the speed must have dropped below 4.8.
    EXPECT_LT(car.Body().Velocity().Length(), 6 * 0.8f);
    EXPECT_NEAR(std::abs(car.Body().AngularVelocity()), 180, 1) << "spinning one way or the other";
    // Stopping also drops the target pin, so the car has nothing left to throw its rope at.
    EXPECT_EQ(car.LastPinRoad(), nullptr);
    Frames(40);
    EXPECT_EQ(host.stopped, 0) << "a computer car's stop ends nothing";
}

// Stopped mid-swing, the car lets go as a release would, without its push:
// no rope hangs from it and no joint holds it through the skid.
TEST_F(RaceTest, ACarStoppedWhileSwingingLetsGoOfThePin) {
    // The car starts at the origin heading up, so a pin at y = -0.02 is already just behind level
    // and the swing can begin without a drive up to it.
    TestSegment& turn = Turn({3, -0.02f});
    Car& car = TakeCar(true);
    car.CurrentRank = 1;
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    Frames(10);
    // Without a swing and a joint in place, the checks after StopCar() would pass without showing
    // anything.
    ASSERT_TRUE(car.IsRotationStarted());
    ASSERT_NE(turn.Pin->JointOf(car.RaceIndex), nullptr);

    car.StopCar();
    Frames(1);
    EXPECT_FALSE(car.HasActiveRopeConnection());
    EXPECT_FALSE(car.IsRotationStarted());
    EXPECT_EQ(turn.Pin->JointOf(car.RaceIndex), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return car.Body().Type() == rt::BodyType::Static; }, 120));
    EXPECT_EQ(car.rope->Height(), 0) << "the rope is back in by the end screen";
    // An ordinary release asks the host once for the next pin; the stop shares the letting go but
    // must leave this out.
    EXPECT_EQ(host.pinUpdates, 0) << "the race is over: no next target";
}

class CarWreckTest : public RaceTest {
protected:
    /// What the car is told when it runs into a wall.
    void HitWall(Car& car) {
        // The collision is built by hand and passed straight to the car's handler, so a test can
        // wreck the car at a chosen moment without running physics. The tag marks the object as a
        // wall.
        rt::Object& wall = world.CreateObject("wall");
        wall.SetTag("RoadWall");
        rt::Collision2D collision;
        // The record is seen from the car's side: collider is the other party, the wall, while the
        // two own fields are the car's.
        collision.collider = &wall.AddComponent<rt::BoxCollider2D>();
        collision.ownCollider = car.GetObject().GetComponent<rt::Collider2D>();
        collision.ownRigidbody = &car.Body();
        car.OnCollisionEnter2D(collision);
    }
};

TEST_F(CarWreckTest, AWallWrecksTheCarOnceAndTakesItOutOfPlay) {
    Car& car = TakeCar(true);
    car.Body().SetVelocity({0, 6});
    HitWall(car);
    // The second hit reaches a car that is already wrecked, and must not be reported to the host
    // again.
    HitWall(car);

    EXPECT_TRUE(car.IsDeath);
    EXPECT_EQ(host.wrecked, 1) << "wrecked once";
    const rt::PhysicsLayers& layers = rt::Physics2D::Of(world).Layers();
    const int deathCar = layers.IndexOf(race_layers::kDeathCar);
    EXPECT_EQ(car.GetObject().Layer(), deathCar);
    for (const char* other : {race_layers::kRoad, race_layers::kOverRoad, race_layers::kCar, race_layers::kOverCar}) {
        // On this layer the wreck lets road and cars through, so the others can drive over it and
        // it sets off no further contact with them.
        EXPECT_FALSE(layers.LayerCollision(deathCar, layers.IndexOf(other))) << other;
    }
    // A Kinematic body is moved by its velocity and not by forces, so with a velocity of zero the
    // wreck stays put, which the thirty frames below confirm.
    EXPECT_EQ(car.Body().Type(), rt::BodyType::Kinematic);
    EXPECT_EQ(car.Body().Velocity(), rt::Vec2(0, 0));
    EXPECT_FALSE(car.rope->GetObject().ActiveSelf());
    EXPECT_EQ(car.carSR->GetColor(), rt::Color::Black());
    EXPECT_TRUE(car.burningParticle->IsEmitting());
    EXPECT_TRUE(car.burningSmokeParticle->IsEmitting());

    const rt::Vec2 wreck = PositionOf(car);
    Frames(30);
    EXPECT_EQ(PositionOf(car), wreck) << "a wreck stays where it is";
}

TEST_F(CarWreckTest, AComputerWreckEndsNothing) {
    Car& car = TakeCar(false);
    // A computer car is wrecked just as the player's is, but the host hears nothing of it, so the
    // race goes on.
    HitWall(car);
    EXPECT_TRUE(car.IsDeath);
    EXPECT_EQ(host.wrecked, 0);
}

TEST_F(CarWreckTest, TheFinishLeavesAWreckWhereItLies) {
    // A start away from the origin, turned by 30, makes any shift, spin or reset visible in the
    // checks below.
    Car& car = TakeCar(false, {1, 2}, 30);
    car.Body().SetVelocity({0, 6});
    HitWall(car);
    car.StopCar();
    Frames(60);
    EXPECT_EQ(PositionOf(car), rt::Vec2(1, 2));
    EXPECT_EQ(car.GetObject().Rotation(), 30) << "no finish spin";
    // A finished skid would leave the body Static; still being Kinematic shows that StopCar()
    // started none.
    EXPECT_EQ(car.Body().Type(), rt::BodyType::Kinematic);
    EXPECT_FALSE(car.IsRaceOver());
    EXPECT_EQ(car.LeftActiveTrail(), nullptr) << "no skid marks";
}

TEST_F(CarWreckTest, WallsAreHarmlessOnceTheCarHasStoppedAtTheFinish) {
    Car& car = TakeCar(true);
    car.CurrentRank = 1;
    car.StopCar();
    // No frame runs between the stop and the hit, so it is the call to StopCar() itself that puts
    // an end to wrecks, not the end of the skid.
    HitWall(car);
    EXPECT_FALSE(car.IsDeath);
}

TEST_F(CarWreckTest, BackInThePoolTheCarIsWholeAgain) {
    Car& car = TakeCar(true);
    HitWall(car);
    car.Deactivate();
    Car& again = TakeCar(false);
    // The pool must hand back the wrecked copy, or the checks below would look at a car that was
    // never damaged.
    ASSERT_EQ(&again, &car) << "the same copy comes back";
    EXPECT_FALSE(again.IsDeath);
    // These are the things a wreck changes: body type, layer, rope, colour and fire. A reset that
    // misses one would carry it into the next race.
    EXPECT_EQ(again.Body().Type(), rt::BodyType::Dynamic);
    EXPECT_EQ(again.GetObject().Layer(), rt::Physics2D::Of(world).Layers().IndexOf(race_layers::kCar));
    EXPECT_TRUE(again.rope->GetObject().ActiveSelf());
    EXPECT_EQ(again.carSR->GetColor(), rt::Color::White());
    EXPECT_FALSE(again.burningParticle->IsEmitting());
}

}  // namespace
}  // namespace race_test
