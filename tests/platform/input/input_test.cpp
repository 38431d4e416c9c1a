// Touch phases as frames see them, whatever the timing of the fingers.
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.hpp"

namespace {

using rt::Input;
using rt::TouchPhase;
using rt::Vec2;

// Checks how injected touches, keys and text turn into what a frame reports. A test injects raw
// changes, then calls Frame, which runs the world for a sixtieth of a second and returns the
// phases of the current touches in list order. Injecting changes nothing that a test can read
// until that frame has run, and several changes may wait for the same one.
class InputTest : public ::testing::Test {
protected:
    std::vector<TouchPhase> Frame() {
        world.RunFrame(1.0f / 60.0f);
        std::vector<TouchPhase> phases;
        for (const rt::Touch& touch : input.Touches()) phases.push_back(touch.phase);
        return phases;
    }
    using Phases = std::vector<TouchPhase>;

    rt::World world;
    // Bound to the world above, so it must be declared after it.
    Input& input = Input::Of(world);
};

TEST_F(InputTest, HoldMoveAndLift) {
    input.InjectTouch(1, {10, 10}, true);
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Began}));
    // Nothing was injected since the last frame, yet the finger is still listed, now as
    // stationary.
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Stationary}));
    input.InjectTouch(1, {14, 13}, true);
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Moved}));
    // The move is measured from the position of the frame before: (14, 13) - (10, 10) = (4, 3).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{4, 3}));
    input.InjectTouch(1, {14, 13}, false);
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Ended}));
    EXPECT_EQ(Frame(), (Phases{}));
}

TEST_F(InputTest, TapShorterThanAFrameStillBeginsAndEnds) {
    input.InjectTouch(Input::kMouseFingerId, {5, 5}, true);
    // Both changes wait for the same frame. The press is reported first and the lift is held back
    // for the next one, so a quick tap is not lost.
    input.InjectTouch(Input::kMouseFingerId, {5, 5}, false);
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Began}));
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Ended}));
    EXPECT_EQ(Frame(), (Phases{}));
}

TEST_F(InputTest, LiftWithoutPressMeansNothing) {
    input.InjectTouch(3, {1, 1}, false);
    EXPECT_EQ(Frame(), (Phases{}));
}

TEST_F(InputTest, TwoFingersKeepTheirOwnPhases) {
    input.InjectTouch(1, {0, 0}, true);
    Frame();
    input.InjectTouch(2, {50, 50}, true);
    input.InjectTouch(1, {0, 0}, false);
    // The older touch keeps its place at the front, although the press of finger 2 was injected
    // before the lift of finger 1.
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Ended, TouchPhase::Began}));
}

TEST_F(InputTest, CancelEndsEveryTouch) {
    input.InjectTouch(1, {0, 0}, true);
    Frame();
    input.CancelAllTouches();
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Canceled}));
    EXPECT_EQ(Frame(), (Phases{}));
}

TEST_F(InputTest, CancellingOneTouchLeavesTheOthers) {
    input.InjectTouch(1, {0, 0}, true);
    input.InjectTouch(2, {50, 50}, true);
    Frame();
    input.CancelTouch(2);
    input.CancelTouch(9);  // no such touch: nothing happens
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Stationary, TouchPhase::Canceled}));
    // A cancelled touch is reported for one frame and then leaves the list.
    EXPECT_EQ(Frame(), (Phases{TouchPhase::Stationary}));
}

TEST_F(InputTest, KeysDownOnlyInTheFrameAfterThePress) {
    input.InjectKey(rt::Key::Space, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(rt::Key::Space));
    EXPECT_TRUE(input.GetKey(rt::Key::Space));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(rt::Key::Space));
    EXPECT_TRUE(input.GetKey(rt::Key::Space));
    input.InjectKey(rt::Key::Space, false);
    Frame();
    EXPECT_FALSE(input.GetKey(rt::Key::Space));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    input.InjectText("t");
    // Pieces typed before the same frame are joined in the order they came, and the next frame
    // starts empty again.
    input.InjectText("a");
    Frame();
    EXPECT_EQ(input.TextTyped(), "ta");
    Frame();
    EXPECT_EQ(input.TextTyped(), "");
}

}  // namespace
