// The scroll view: positions, drags, flings and springing back at the ends.
#include "platform/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include "platform/ui/rect_mask.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::Object;
using rt::RectTransform;
using rt::ScrollRect;
using rt::testing::UiScene;

class UiScrollRectTest : public ::testing::Test {
protected:
    // Lays out a list 600 × 1000 whose content hangs from the top edge, as wide as the viewport.
    // At y = 0 the top shows, and a greater y moves the content up to show what is further down.
    UiScrollRectTest() {
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 3000});  // 2000 units more than the viewport shows
        content.SetAnchoredPosition({0, 0});
        scroll.SetContent(&content);
        // Without inertia the content stays where a drag leaves it, so positions can be checked
        // exactly. The fling tests switch it on again.
        scroll.SetInertia(false);
    }

    // Runs from 1 to 0 as the content moves up by the 2000 units it has to spare.
    float Position() const { return scroll.VerticalNormalizedPosition(); }
    void Frames(int count) { scene.world.RunFrames(count); }

    // The order matters: the scene builds the view, the view carries the scroll rect and parents
    // the content, and the constructor's body uses them all.
    UiScene scene;
    Object& view = scene.Panel("list", {0, 0}, {600, 1000}).GetObject();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Of(scene.world.CreateObject("content", &view));
};

TEST_F(UiScrollRectTest, OneIsTheTopAndZeroTheBottom) {
    EXPECT_FLOAT_EQ(Position(), 1);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 2000);
    scroll.SetVerticalNormalizedPosition(0.25f);
    // A quarter from the bottom is three quarters of 2000 from the top.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1500);
    EXPECT_FLOAT_EQ(Position(), 0.25f);
}

TEST_F(UiScrollRectTest, ThePositionFollowsTheContentsSize) {
    scroll.SetVerticalNormalizedPosition(0.5f);
    // The content is 1000 units up and stays there while the room to scroll grows to 4000, so the
    // position becomes 1 - 1000 / 4000.
    content.SetSizeDelta({0, 5000});  // grows downwards from its top
    EXPECT_FLOAT_EQ(Position(), 0.75f);
    // With nothing to scroll the position reads 1 at once, though the content is still displaced
    // until the frames bring it back.
    content.SetSizeDelta({0, 800});  // now shorter than the viewport
    EXPECT_FLOAT_EQ(Position(), 1);
    Frames(60);
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.1f);  // sprang back to the top
}

TEST_F(UiScrollRectTest, ADragMovesTheContentWithTheFinger) {
    scene.Press({0, 0});
    scene.MoveTo({0, 100});  // past the threshold: the drag starts here
    // Only the 500 units after the drag's start count: 1 - 500 / 2000 is 0.75.
    scene.MoveTo({0, 600});
    EXPECT_FLOAT_EQ(Position(), 0.75f);
    scene.Release({0, 600});
    Frames(30);
    EXPECT_FLOAT_EQ(Position(), 0.75f);
}

TEST_F(UiScrollRectTest, PastTheTopItStretchesThenSpringsBack) {
    scene.Press({0, 0});
    scene.MoveTo({0, -100});
    // The finger pulls 400 units down from where the drag began, with the content already at its
    // top.
    scene.MoveTo({0, -500});
    const float pulled = content.AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -400);  // less than the finger moved
    scene.Release({0, -500});
    Frames(60);
    EXPECT_NEAR(Position(), 1, 1e-4f);
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtTheEnds) {
    scroll.SetMovement(ScrollRect::MovementType::Clamped);
    scene.Press({0, 0});
    scene.MoveTo({0, -100});
    scene.MoveTo({0, -500});
    EXPECT_FLOAT_EQ(Position(), 1);
    // 3500 units up from the last point, far more than the 2000 there are, so the content stops at
    // the bottom.
    scene.MoveTo({0, 3000});
    EXPECT_FLOAT_EQ(Position(), 0);
}

TEST_F(UiScrollRectTest, LetGoItFlingsOnAndSlowsToAStopWithinTheEnds) {
    scroll.SetInertia(true);
    scene.Press({0, 0});
    // Several even steps, so the release happens in motion and leaves a speed to fling with.
    for (float y = 100; y <= 400; y += 100) scene.MoveTo({0, y});
    scene.Release({0, 400});
    const float atRelease = content.AnchoredPosition().y;
    EXPECT_GT(scroll.Velocity(), 0);
    Frames(10);
    EXPECT_GT(content.AnchoredPosition().y, atRelease);
    Frames(600);
    // Exactly zero: the fling has to end and not merely fade towards nothing.
    EXPECT_EQ(scroll.Velocity(), 0);
    EXPECT_GE(Position(), 0);
    EXPECT_LE(Position(), 1);
}

TEST_F(UiScrollRectTest, AFlingRunsOnRealTimeAndATouchStopsIt) {
    scroll.SetInertia(true);
    // At time scale 0 scaled time stands still, so a fling that used it would make no headway.
    scene.world.Time().SetTimeScale(0);  // a paused game
    scene.Press({0, 0});
    for (float y = 100; y <= 400; y += 100) scene.MoveTo({0, y});
    scene.Release({0, 400});
    Frames(5);
    EXPECT_GT(scroll.Velocity(), 0);
    // The press alone stops the fling; no move or release follows.
    scene.Press({0, 0});
    EXPECT_EQ(scroll.Velocity(), 0);
}

TEST_F(UiScrollRectTest, TheViewportClipsItsContent) {
    Frames(1);
    // The fixture adds no mask itself, so the one found here came with the scroll view.
    EXPECT_NE(view.GetComponent<rt::RectMask>(), nullptr);
}

}  // namespace
