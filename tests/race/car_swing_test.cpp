// The car's hold, hook window, swing and release.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/angles.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "race/rope.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

// How far b's heading lies counter-clockwise of a's, in (-180, 180].
float SignedDegrees(rt::Vec2 a, rt::Vec2 b) { return std::atan2(rt::Cross(a, b), rt::Dot(a, b)) * rt::kRadToDeg; }

using CarSwingTest = RaceTest;

TEST_F(CarSwingTest, HoldingBeforeThePinShootsTheRopeButSwingsOnlyOnceLevelWithIt) {
    // The car starts at the origin heading up, which puts this pin 3 to the right and 6 ahead:
    // within reach of the rope, but not yet level.
    TestSegment& turn = Turn({3, 6});
    Car& car = TakeCar(true);
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;

    Frames(6);
    EXPECT_TRUE(car.HasActiveRopeConnection());
    // The rope's height is its length, here at most about 6.7, the distance from the origin to (3,
    // 6), and shrinking as the car drives up.
    EXPECT_NEAR(car.rope->Height(), rt::Distance(PositionOf(car), {3, 6}), 0.2f) << "shot out within 0.08 s";
    EXPECT_FALSE(car.IsRotationStarted());
    EXPECT_EQ(turn.Pin->JointOf(car.RaceIndex), nullptr);

    float yBefore = PositionOf(car).y;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Returning before yBefore is updated leaves it at the last frame without a swing.
            // Together with the position afterwards it brackets the start: below 6 one frame, at
            // or above 6 the next.
            if (car.IsRotationStarted()) return true;
            yBefore = PositionOf(car).y;
            EXPECT_TRUE(car.HasActiveRopeConnection()) << "the rope stays out while held";
            return false;
        },
        300));
    EXPECT_LT(yBefore, 6) << "no swing while the pin was still ahead";
    EXPECT_GE(PositionOf(car).y, 6) << "the swing starts on the first frame level with the pin";
    EXPECT_NE(turn.Pin->JointOf(car.RaceIndex), nullptr);
    EXPECT_NE(car.LeftActiveTrail(), nullptr) << "tyre marks start with the swing";
}

TEST_F(CarSwingTest, HoldingWithoutATargetPinShowsNoRope) {
    Segment(RoadTypes::Straight);
    Segment(RoadTypes::Straight, {0, 6});
    Car& car = TakeCar(true);
    car.SetLastEnteredRoad(host.roads[0].Get());
    // Two straights offer no pin, so asking the host for a target leaves the car without one. The
    // check below makes sure of that before the hold begins.
    host.UpdateActivePin(car);
    ASSERT_EQ(car.LastPinRoad(), nullptr);
    DriverOf(car).hold = true;

    Frames(10);
    EXPECT_FALSE(car.HasActiveRopeConnection());
    EXPECT_EQ(car.rope->Height(), 0);
    // The hold acts on the body by itself, whether or not there is a pin to catch.
    EXPECT_FALSE(car.Body().FreezeRotation()) << "holding still frees the body's rotation";
}

struct SwingCase {
    const char* name;
    bool mirrored;
    rt::Vec2 pin;    // the car starts at the origin heading up, level with it
    bool clockwise;  // round the pin; the nose turns inside, towards the pin
};

class CarSwingDirectionTest : public RaceTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(CarSwingDirectionTest, SwingsRoundThePinWithTheNoseTurnedInside) {
    const SwingCase& swing = GetParam();
    TestSegment& turn = Turn(swing.pin, 0, swing.mirrored);
    Car& car = TakeCar(true);
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;

    // Long enough for the swing to be well under way, so that the nose has had time to turn
    // inwards.
    Frames(40);
    ASSERT_TRUE(car.IsRotationStarted());
    const rt::Vec2 fromPin = PositionOf(car) - turn.Pin->GetObject().Position().xy();
    const rt::Vec2 velocity = car.Body().Velocity();
    // At the start of the right-hand case the car lies at (-3, 0.02) from the pin and moves up, so
    // the cross product is -3 times the speed. A negative value means clockwise.
    EXPECT_EQ(rt::Cross(fromPin, velocity) < 0, swing.clockwise);
    // The hinge holds the body to the pin, so the turn towards 30° inside
    // shows as a few degrees (the rest carries the car on round the circle).
    const float nose = SignedDegrees(velocity, car.GetObject().Up().xy());
    // The nose angle is counted counter-clockwise from the velocity. Inside is to the right when
    // circling clockwise, which makes the angle negative there, so it is negated to test both
    // directions alike.
    EXPECT_GT(swing.clockwise ? -nose : nose, 1) << "nose " << nose << "° off the tangent";
}

INSTANTIATE_TEST_SUITE_P(
    PlainAndMirrored, CarSwingDirectionTest,
    ::testing::Values(SwingCase{"RightHandTurnSwingsClockwise", false, {3, -0.02f}, true},
                      SwingCase{"MirroredTurnSwingsTheOtherWayWithTheNoseTheOtherSide", true, {-3, -0.02f}, false}),
    CaseName<SwingCase>);

TEST_F(CarSwingTest, TheJointKeepsTheRopeLengthThroughTheSwing) {
    TestSegment& turn = Turn({3, -0.02f});
    Car& car = TakeCar(true);
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    const rt::Vec2 pin = turn.Pin->GetObject().Position().xy();

    Frames(3);
    // The length to keep is measured only once the joint exists; before that, the car is still
    // free and its distance to the pin changes.
    ASSERT_NE(turn.Pin->JointOf(car.RaceIndex), nullptr);
    const float radius = rt::Distance(PositionOf(car), pin);
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        ASSERT_NEAR(rt::Distance(PositionOf(car), pin), radius, 0.05f) << "frame " << frame;
    }
}

TEST_F(CarSwingTest, ReleaseLetsGoOfThePinAndAsksForTheNextTarget) {
    TestSegment& turn = Turn({3, -0.02f});
    Car& car = TakeCar(true);
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    Frames(10);
    ASSERT_TRUE(car.IsRotationStarted());

    DriverOf(car).hold = false;
    // One frame is enough for the whole release: rope, swing, joint and trail are let go together,
    // and the host is asked once for a new target.
    Frames(1);
    EXPECT_FALSE(car.HasActiveRopeConnection());
    EXPECT_FALSE(car.IsRotationStarted());
    EXPECT_EQ(turn.Pin->JointOf(car.RaceIndex), nullptr);
    EXPECT_EQ(car.rope->Height(), 0);
    EXPECT_EQ(host.pinUpdates, 1);
    EXPECT_EQ(car.LeftActiveTrail(), nullptr) << "the marks stay behind on the road";
}

// The rank counts from 0, the leader. The push is a change of velocity along the direction in
// which the turn's exit points.
struct ReleaseCase {
    const char* name;
    bool player;
    int rank;
    float push;  // along the exit
};

class CarReleasePushTest : public RaceTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The release here points 90° off the exit, so only the push changes the velocity.
TEST_P(CarReleasePushTest, OnlyCarsBehindTheLeaderGetAPushAlongTheExit) {
    const ReleaseCase& release = GetParam();
    TestSegment& turn = Turn({3, 6});  // exits heading right
    Car& car = TakeCar(release.player);
    car.CurrentRank = release.rank;
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    // After one frame the rope is out, but the pin is still 6 ahead, so no joint pulls at the car
    // and the release is tested without a swing.
    Frames(1);
    ASSERT_TRUE(car.HasActiveRopeConnection());

    car.Body().SetVelocity({0, 5});
    DriverOf(car).hold = false;
    // Update() is called directly instead of running a frame, so no physics step can change the
    // velocity between the release and the check.
    car.Update();
    const rt::Vec2 velocity = car.Body().Velocity();
    // The exit points right and the car moves up at 5, so the push shows up alone in x: a
    // following player goes from (0, 5) to (0.25, 5).
    EXPECT_NEAR(velocity.x, release.push, 1e-4f);
    EXPECT_NEAR(velocity.y, 5, 1e-4f);
    EXPECT_FALSE(car.IsDrifting()) << "more than 45° off the exit: no drift correction";
}

// The leader gets nothing, whoever drives. Behind the leader, a computer car is pushed harder than
// the player, 0.6 against 0.25.
INSTANTIATE_TEST_SUITE_P(ByRankAndDriver, CarReleasePushTest,
                         ::testing::Values(ReleaseCase{"LeadingPlayer", true, 0, 0},
                                           ReleaseCase{"FollowingPlayer", true, 1, 0.25f},
                                           ReleaseCase{"LeadingComputer", false, 0, 0},
                                           ReleaseCase{"FollowingComputer", false, 3, 0.6f}),
                         CaseName<ReleaseCase>);

// The exit rotation turns the up direction: -90 makes the exit head right and 90 makes it head
// left.
struct PushbackCase {
    const char* name;
    bool mirrored;
    float exitRotation;
    rt::Vec2 velocity;
    float sidewaysPush;  // in the car's own frame; the car heads up here, so along x
};

class CarPushbackTest : public RaceTest, public ::testing::WithParamInterface<PushbackCase> {};

TEST_P(CarPushbackTest, AReleaseNearTheExitNudgesTheCarAndStartsTheDrift) {
    const PushbackCase& release = GetParam();
    TestSegment& turn = Turn({3, 6}, 0, release.mirrored, release.exitRotation);
    Car& car = TakeCar(true);
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    Frames(1);

    car.Body().SetVelocity(release.velocity);
    DriverOf(car).hold = false;
    car.Update();
    const rt::Vec2 velocity = car.Body().Velocity();
    // The expected change is the sideways nudge alone: (5, 2) becomes (4.985, 2), with no push
    // along the exit added.
    EXPECT_NEAR(velocity.x, release.velocity.x + release.sidewaysPush, 1e-4f);
    EXPECT_NEAR(velocity.y, release.velocity.y, 1e-4f);
    // The velocity (5, 2) lies about 22° off the exit, within the 45° that allow a drift
    // correction.
    EXPECT_TRUE(car.IsDrifting());
    // The correction is aimed along the exit itself, not along the velocity at release.
    const rt::Vec2 exit = turn.EndPoint->Up().xy();
    EXPECT_NEAR(car.DriftCorrectionDirection().x, exit.x, 1e-5f);
    EXPECT_NEAR(car.DriftCorrectionDirection().y, exit.y, 1e-5f);
}

// The nudge goes to the side on which the exit lies. Seen from (5, 2), an exit to the right is
// clockwise and gives -0.015; from (5, -2) it is counter-clockwise and gives 0.015. In the
// mirrored case the exit heads left and is clockwise of (-5, -2), but the sign is turned round, so
// it is 0.015 again.
INSTANTIATE_TEST_SUITE_P(
    Sides, CarPushbackTest,
    ::testing::Values(PushbackCase{"ExitBelowTheVelocity", false, -90, {5, 2}, -0.015f},
                      PushbackCase{"ExitAboveTheVelocity", false, -90, {5, -2}, 0.015f},
                      PushbackCase{"MirroredFlipsTheSide", true, 90, {-5, -2}, 0.015f}),
    CaseName<PushbackCase>);

TEST_F(CarSwingTest, TheDriftTurnsTheBodyInLineWithTheExit) {
    TestSegment& turn = Turn({3, 6});  // exits heading right
    Car& car = TakeCar(true);
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    Frames(1);
    // (5, 3) is about 31° off the exit, near enough for the drift to start, while the nose still
    // points up, 90° away from it.
    car.Body().SetVelocity({5, 3});
    DriverOf(car).hold = false;
    car.Update();
    ASSERT_TRUE(car.IsDrifting());

    Frames(120);
    // DirectionToDegree() gives 0 for a heading to the right, which is the exit here. Both nose
    // and velocity must come within 3° of it, as a body turned alone would leave the car sliding
    // sideways.
    EXPECT_NEAR(Quorvane::DirectionToDegree(car.GetObject().Up().xy()), 0, 3) << "nose along the exit";
    EXPECT_NEAR(Quorvane::DirectionToDegree(car.Body().Velocity().Normalized()), 0, 3);
}

}  // namespace
}  // namespace race_test
