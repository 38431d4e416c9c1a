// Buttons: clicks while interactable, and the tint of each state.
#include "platform/ui/button.hpp"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::Button;
using rt::Color;
using rt::Image;
using rt::testing::UiScene;

// The members build on one another in the order declared: the scene makes the image, and the
// button is added to the image's object. The constructor's frame then lets each test start from a
// settled scene.
class UiButtonTest : public ::testing::Test {
protected:
    UiButtonTest() {
        button.onClick.AddUnowned([this] { ++clicks; });
        button.SetColors(colors);
        scene.Frame();
    }

    UiScene scene;
    // Centred on (0, 0) and 300 wide, it reaches from x -150 to 150, so a tap at x 200 misses it.
    Image& image = scene.Panel("start", {0, 0}, {300, 120});
    Button& button = image.GetObject().AddComponent<Button>();
    const rt::ButtonColors colors{Color::White(), {0.5f, 0.5f, 0.5f, 1}, {0.2f, 0.2f, 0.2f, 0.4f}};
    int clicks = 0;
};

TEST_F(UiButtonTest, AClickRaisesOnClickOnce) {
    scene.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    scene.Tap({200, 0});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, ThePressTintLastsWhileTheTouchHolds) {
    EXPECT_EQ(image.Tint(), colors.normal);
    scene.Press({0, 0});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), colors.pressed);
    EXPECT_EQ(image.GetColor(), Color::White());  // the tint leaves the colour alone
    scene.Release({0, 0});
    EXPECT_EQ(image.Tint(), colors.normal);
}

TEST_F(UiButtonTest, ANonInteractableButtonIsGreyedAndIgnoresClicks) {
    button.SetInteractable(false);
    scene.Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), colors.disabled);
    button.SetInteractable(true);
    // Here a frame is run before the tint is read again, after switching the button back on.
    scene.Frame();
    EXPECT_EQ(image.Tint(), colors.normal);
}

TEST_F(UiButtonTest, AGroupAboveCanMakeItNonInteractable) {
    rt::Object& panel = scene.Element("panel", {0, 0}, {600, 600});
    // Only the parent changes. The button's own flag is never touched, so the refusal can come
    // only from the group above.
    image.GetObject().SetParent(&panel);
    auto& group = panel.AddComponent<rt::CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    scene.Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), colors.disabled);
}

TEST_F(UiButtonTest, ItTintsItsTargetGraphic) {
    // The icon is a child of the button's object and lies over its centre, where the touch lands.
    Image& icon = scene.Panel("icon", {0, 0}, {50, 50}, &image.GetObject());
    button.SetTargetGraphic(&icon);
    scene.Press({0, 0});
    EXPECT_EQ(icon.Tint(), colors.pressed);
    scene.Release({0, 0});
    EXPECT_EQ(clicks, 1);  // a touch on the icon is a touch on the button
}

TEST_F(UiButtonTest, DisablingItMidPressClearsTheTint) {
    scene.Press({0, 0});
    button.SetEnabled(false);
    // Read with no frame in between, so disabling has to clear the tint at once. The release that
    // follows must not count as a click.
    EXPECT_EQ(image.Tint(), colors.normal);
    scene.Release({0, 0});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
