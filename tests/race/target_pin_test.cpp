// Which pin a car hooks, how it moves on, and the pins' joints and highlight.
#include <gtest/gtest.h>

#include "platform/physics/hinge_joint2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/tweens.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

// A road of straight, straight, turn, straight, turn, turn.
class TargetPinTest : public RaceTest {
protected:
    TargetPinTest() {
        // The order of these calls fixes the indices the tests use: 0, 1 and 3 are straights
        // without a pin, 2, 4 and 5 are turns with one.
        Segment(RoadTypes::Straight);
        Segment(RoadTypes::Straight);
        Turn({3, 6});
        Segment(RoadTypes::Straight);
        Turn({3, 20});
        Turn({3, 30});
        Frames(10);  // the pins have dimmed themselves
    }
    RoadObject* Road(int index) const { return host.roads[static_cast<std::size_t>(index)].Get(); }
    // Follows the segment's Pin without a null check, so pass only the index of a turn: 2, 4 or 5.
    rt::Color PinColor(int index) const { return Road(index)->Pin->GetObject().GetComponent<rt::SpriteRenderer>()->GetColor(); }
    // Puts the car on a segment without driving it there. The segment is set first because
    // UpdateActivePin picks the target from the one last entered.
    void Enter(Car& car, int index) {
        car.SetLastEnteredRoad(Road(index));
        host.UpdateActivePin(car);
    }
    // The largest channel equals the value, 0.5; the other two are 0.5 * (1 - 0.2) = 0.4.
    static constexpr rt::Color kDim{0.5f, 0.4f, 0.4f, 1};  // white's hue, saturation 0.2, value 0.5

    static void ExpectColor(rt::Color actual, rt::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-3f);
        EXPECT_NEAR(actual.g, expected.g, 1e-3f);
        EXPECT_NEAR(actual.b, expected.b, 1e-3f);
        EXPECT_NEAR(actual.a, expected.a, 1e-3f);
    }
};

TEST_F(TargetPinTest, ATargetIsThePinOfTheSegmentTheCarIsOnOrOfTheNextOne) {
    Car& car = TakeCar(true);
    // Segments 0 and 1 are both straights, so neither the current segment nor the next offers a
    // pin.
    Enter(car, 0);
    EXPECT_EQ(car.LastPinRoad(), nullptr) << "no pin on this segment or the next";
    Enter(car, 1);
    EXPECT_EQ(car.LastPinRoad(), Road(2));
    Enter(car, 2);
    EXPECT_EQ(car.LastPinRoad(), Road(2)) << "the car is still on its target's segment";
    Enter(car, 3);
    EXPECT_EQ(car.LastPinRoad(), Road(4));
    // The last segment has no next one, so the target has to come from the segment itself.
    Enter(car, 5);
    EXPECT_EQ(car.LastPinRoad(), Road(5));
}

TEST_F(TargetPinTest, MovingOnDropsAHookedRope) {
    Car& car = TakeCar(true, {0, 7});
    Enter(car, 1);
    DriverOf(car).hold = true;
    Frames(2);
    ASSERT_TRUE(car.HasActiveRopeConnection());
    ASSERT_NE(Road(2)->Pin->JointOf(car.RaceIndex), nullptr);

    // The driver still holds and no frame runs before the checks, so entering the segment must
    // itself drop the rope, the swing and the joint.
    Enter(car, 3);
    EXPECT_FALSE(car.HasActiveRopeConnection());
    EXPECT_FALSE(car.IsRotationStarted());
    EXPECT_EQ(Road(2)->Pin->JointOf(car.RaceIndex), nullptr);
}

TEST_F(TargetPinTest, OnlyThePlayersTargetIsLitAndItDimsWhenTheTargetMovesOn) {
    Car& player = TakeCar(true);
    Enter(player, 1);
    Frames(10);
    ExpectColor(PinColor(2), rt::Color::White());
    Enter(player, 3);
    Frames(10);
    ExpectColor(PinColor(2), kDim);
    ExpectColor(PinColor(4), rt::Color::White());

    Car& computer = TakeCar(false);
    Enter(computer, 1);
    // Moving on from segment 3 takes the computer car off pin 4, which is still the player's
    // target and must stay lit.
    Enter(computer, 3);
    Enter(computer, 5);
    Frames(10);
    ExpectColor(PinColor(2), kDim);
    ExpectColor(PinColor(4), rt::Color::White());  // a computer car never changes a pin's colour
    ExpectColor(PinColor(5), kDim);
}

TEST_F(TargetPinTest, TwoCarsOnOnePinHangOnJointsOfTheirOwn) {
    Car& first = TakeCar(true, {0, 6});
    Car& second = TakeCar(false, {0, 5});
    // A pin finds its joints by race index, so the two cars need different ones to get a joint
    // each.
    second.RaceIndex = 1;
    Pin& pin = *Road(2)->Pin;

    pin.AttachToJoint(first.RaceIndex, first.Body());
    pin.AttachToJoint(second.RaceIndex, second.Body());
    PinJoint* firstJoint = pin.JointOf(first.RaceIndex);
    PinJoint* secondJoint = pin.JointOf(second.RaceIndex);
    ASSERT_NE(firstJoint, nullptr);
    ASSERT_NE(secondJoint, nullptr);
    EXPECT_NE(firstJoint, secondJoint);
    pin.AttachToJoint(first.RaceIndex, first.Body());
    EXPECT_EQ(pin.JointOf(first.RaceIndex), firstJoint) << "no second joint for the same car";
    EXPECT_EQ(firstJoint->GetObject().Parent(), &pin.GetObject());
    EXPECT_EQ(firstJoint->GetObject().Position(), pin.GetObject().Position());

    pin.DetachFromJoint(first.RaceIndex);
    EXPECT_EQ(pin.JointOf(first.RaceIndex), nullptr);
    // The joint can still be read through the old pointer because detaching returns it to the pool
    // instead of destroying it.
    EXPECT_FALSE(firstJoint->IsInUse()) << "back in the pool";
    EXPECT_EQ(firstJoint->Hinge()->ConnectedBody(), nullptr);
    EXPECT_EQ(secondJoint->Hinge()->ConnectedBody(), &second.Body()) << "the other car still hangs on";
    pin.DetachFromJoint(first.RaceIndex);  // nothing left to detach
    EXPECT_EQ(pin.JointOf(second.RaceIndex), secondJoint);
}

TEST_F(TargetPinTest, ARopeArrivingPopsThePin) {
    Car& car = TakeCar(true);
    Enter(car, 1);
    DriverOf(car).hold = true;
    Frames(8);  // past the 0.08 s shot
    rt::Object& pin = Road(2)->Pin->GetObject();
    EXPECT_TRUE(rt::Tweens::Of(world).IsRunning(pin, "PinConnectionAnimation"));
    // Long enough for the pop to end, which must leave the pin at its normal scale.
    Frames(70);
    EXPECT_NEAR(pin.LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(pin.LocalScale().y, 1, 1e-4f);
}

}  // namespace
}  // namespace race_test
