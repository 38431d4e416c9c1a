// The race's touch readings and the player's driver that reads them.
#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "race/car.hpp"
#include "race/input_manager.hpp"
#include "race/player_control_input.hpp"
#include "support/race_test_world.hpp"
#include "support/ui_scene.hpp"

namespace {

// Writes down what the readings said while the frame ran.
class ReadingRecorder : public rt::Behaviour {
public:
    // Both flags keep the last frame's answers after it ends, so a test can compare what was read
    // during the frame with what is read afterwards.
    bool touching = false;
    bool touchDown = false;
    void Update() override {
        touching = InputManager::ScreenTouching();
        touchDown = InputManager::ScreenTouchDown();
    }
};

// The two points differ only in the sign of x, which picks the half of the screen, and both lie
// well above the button.
constexpr rt::Vec2 kLeft{-300, 200};
constexpr rt::Vec2 kRight{300, 200};
constexpr rt::Vec2 kButton{0, -700};

// A screen with a button at its foot, and a car for the player's driver to
// hold. The reader was made before the manager, so it runs first every frame.
class InputManagerTest : public ::testing::Test {
protected:
    // The body runs after all the members below are built, so this frame already includes the
    // reader, the manager and the car, and passes before any touch.
    InputManagerTest() {
        scene.Panel("button", kButton, {300, 150}).GetObject().AddComponent<rt::Button>();
        scene.Frame();
    }

    // A new driver is made for each question, so the answer comes from the current readings alone
    // and not from an earlier hold.
    bool Held() {
        PlayerControlInput driver;
        driver.Drive(car);
        return driver.IsFlinging;
    }

    // Members are built in this order, and the scene has to come first because the references
    // below are to objects in its world.
    rt::testing::UiScene scene;
    ReadingRecorder& reader = scene.world.CreateObject("reader").AddComponent<ReadingRecorder>();
    InputManager& manager = scene.world.CreateObject("InputManager").AddComponent<InputManager>();
    Car& car = scene.world.CreateObject("car").AddComponent<Car>();
};

TEST_F(InputManagerTest, ATouchThatBeginsOnAButtonNeverHoldsTheCar) {
    scene.Press(kButton);
    EXPECT_FALSE(Held());
    // A press that began at this point would hold the car, so only where the touch started can
    // explain the answer.
    scene.MoveTo(kLeft);
    EXPECT_FALSE(Held()) << "the touch stays the UI's when it slides off the button";
    // The finger has moved from the button to the left half, yet neither its drag nor its position
    // is reported.
    EXPECT_EQ(InputManager::DragDelta(), rt::Vec2{});
    EXPECT_EQ(InputManager::TouchPos(), rt::Vec2{});
    scene.Release(kLeft);
    EXPECT_FALSE(InputManager::ScreenTouchUp());
}

struct SideCase {
    const char* name;
    rt::Vec2 at;
    bool right;
};

class InputManagerSideTest : public InputManagerTest, public ::testing::WithParamInterface<SideCase> {
protected:
    // This and the two helpers below pick the reading by side, so one test body can check a half
    // and, with the flag negated, that the other half stays silent.
    static bool Touching(bool right) {
        return right ? InputManager::RightSideTouching() : InputManager::LeftSideTouching();
    }
    static bool TouchDown(bool right) {
        return right ? InputManager::RightSideTouchDown() : InputManager::LeftSideTouchDown();
    }
    static bool TouchUp(bool right) {
        return right ? InputManager::RightSideTouchUp() : InputManager::LeftSideTouchUp();
    }
};

// The readings pass through four frames: down and touching, touching alone, up alone, then
// nothing. The hold follows touching, so it outlasts the touch-down.
TEST_P(InputManagerSideTest, ATouchElsewhereHoldsTheCarUntilItLifts) {
    const SideCase& side = GetParam();
    scene.Press(side.at);
    EXPECT_TRUE(Held());
    EXPECT_TRUE(Touching(side.right));
    EXPECT_TRUE(TouchDown(side.right));
    EXPECT_FALSE(Touching(!side.right));
    EXPECT_FALSE(TouchDown(!side.right));
    EXPECT_TRUE(InputManager::ScreenTouchDown());

    scene.Frame();
    EXPECT_TRUE(Held()) << "a finger kept still still holds";
    EXPECT_FALSE(TouchDown(side.right));

    scene.Release(side.at);
    EXPECT_FALSE(Held());
    EXPECT_TRUE(TouchUp(side.right));
    EXPECT_FALSE(TouchUp(!side.right));
    EXPECT_TRUE(InputManager::ScreenTouchUp());

    // A lift is reported for one frame only.
    scene.Frame();
    EXPECT_FALSE(InputManager::ScreenTouchUp());
}

INSTANTIATE_TEST_SUITE_P(BothHalves, InputManagerSideTest,
                         ::testing::Values(SideCase{"Left", kLeft, false}, SideCase{"Right", kRight, true}),
                         race_test::CaseName<SideCase>);

TEST_F(InputManagerTest, TwoFingersOnePerHalfHoldUntilBothLift) {
    scene.Press(kLeft, 1);
    scene.Press(kRight, 2);
    EXPECT_TRUE(Held());
    // In this one frame the left half reports a lift while the right is still touched, so a lift
    // alone must not end the hold.
    scene.Release(kLeft, 1);
    EXPECT_TRUE(Held());
    EXPECT_TRUE(InputManager::LeftSideTouchUp());
    EXPECT_TRUE(InputManager::RightSideTouching());
    scene.Frame();
    EXPECT_TRUE(Held());
    scene.Release(kRight, 2);
    EXPECT_FALSE(Held());
}

TEST_F(InputManagerTest, TheFirstTouchGivesItsDragAndPosition) {
    // Readings are in screen coordinates, so both points are converted first. The expected drag is
    // the difference of the converted points, not the raw (40, -25).
    const rt::Vec2 from = scene.Screen(kLeft);
    const rt::Vec2 to = scene.Screen(kLeft + rt::Vec2{40, -25});
    scene.Press(kLeft);
    EXPECT_EQ(InputManager::DragDelta(), rt::Vec2{}) << "no drag on the frame it goes down";
    EXPECT_EQ(InputManager::TouchPos(), from);

    scene.MoveTo(kLeft + rt::Vec2{40, -25});
    EXPECT_EQ(InputManager::DragDelta(), to - from);
    EXPECT_EQ(InputManager::TouchPos(), to);

    // The first finger is still down, and the position must stay with it rather than jump to the
    // newest touch.
    scene.Press(kRight, 2);
    EXPECT_EQ(InputManager::TouchPos(), to) << "a second finger is not the first touch";
    scene.Frame();
    EXPECT_EQ(InputManager::DragDelta(), rt::Vec2{}) << "a still finger drags nothing";
}

// The reader runs ahead of the manager, so these checks would fail if the readings were only
// refreshed in the manager's own turn and lagged a frame behind.
TEST_F(InputManagerTest, EveryReaderOfAFrameSeesThatFramesTouches) {
    scene.Press(kRight);
    EXPECT_TRUE(reader.touching);
    EXPECT_TRUE(reader.touchDown);
    scene.Release(kRight);
    EXPECT_FALSE(reader.touching);
}

TEST(InputManagerFirstFrameTest, TheTouchDownsOfItsFirstFrameAreClearedAtItsEnd) {
    rt::testing::UiScene scene;
    // The touch is already waiting when the manager is created, so its first frame is also the
    // touch-down's frame.
    scene.input.InjectTouch(1, scene.Screen(kLeft), true);
    scene.world.CreateObject("InputManager").AddComponent<InputManager>();
    auto& reader = scene.world.CreateObject("reader").AddComponent<ReadingRecorder>();
    scene.Frame();
    EXPECT_TRUE(reader.touchDown) << "the frame itself reads the touch-down";
    // Only the touch-down is cleared; the finger is still on the screen. After the fixture's
    // Press, by contrast, the touch-down can still be read.
    EXPECT_FALSE(InputManager::ScreenTouchDown());
    EXPECT_TRUE(InputManager::ScreenTouching());
}

// The readings are static, so they can be asked with no manager in the world and must then answer
// false and zero.
TEST(InputManagerAbsentTest, WithoutAManagerNothingIsTouched) {
    rt::testing::UiScene scene;
    scene.Press(kLeft);
    EXPECT_FALSE(InputManager::ScreenTouching());
    EXPECT_EQ(InputManager::TouchPos(), rt::Vec2{});
}

}  // namespace
