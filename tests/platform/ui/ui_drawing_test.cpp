// Drawing the UI: hierarchy and canvas order, group alpha, clipping, scale.
#include "platform/ui/ui_renderer.hpp"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_mask.hpp"
#include "ui_drawing_fixture.hpp"

namespace rt::testing {
namespace {

// Checks what reaches the screen by drawing overlapping plain squares and reading pixels back,
// often the one at the centre. A test builds elements, calls Draw and compares, then changes
// order, parent or state and draws the same scene again, so later checks build on earlier steps.
// Draw clears to black first, so a dark pixel means that nothing lit was drawn there in that
// frame.
class UiDrawOrderTest : public UiDrawingTest {
protected:
    Image& Square(const char* name, Color color, Object* parent = nullptr) {
        Image& image = scene.Panel(name, {0, 0}, {400, 400}, parent);
        image.SetColor(color);
        return image;
    }
    std::uint32_t Centre() const { return PixelAt(kWidth / 2, kHeight / 2); }
};

TEST_F(UiDrawOrderTest, LaterSiblingsAndChildrenDrawOnTop) {
    Image& red = Square("red", {1, 0, 0, 1});
    Image& green = Square("green", {0, 1, 0, 1});
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kGreen));
    green.GetObject().SetAsFirstSibling();
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kRed));
    // Blue hangs under green, and green then moves under red, so the order becomes red, green,
    // blue and the deepest child shows.
    Square("blue", {0, 0, 1, 1}, &green.GetObject());
    green.GetObject().SetParent(&red.GetObject());
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kBlue));
}

TEST_F(UiDrawOrderTest, CanvasesDrawBySortingOrder) {
    Square("red", {1, 0, 0, 1});
    Object& popupObject = scene.world.CreateObject("popup canvas");
    Canvas& popup = popupObject.AddComponent<Canvas>();
    Square("green", {0, 1, 0, 1}, &popupObject);
    // The red square's canvas keeps its order while the popup goes from behind it to in front.
    popup.SetSortingOrder(-1);
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kRed));
    popup.SetSortingOrder(1);
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kGreen));
}

TEST_F(UiDrawOrderTest, GroupAlphaMultipliesDownTheSubtree) {
    // The outer squares are transparent so that only the white one shows: 0.5 × 0.5 = 0.25, and
    // 255 × 0.25 is about 64, or 0x40.
    Image& outer = Square("outer", {0, 0, 0, 0});
    Image& inner = Square("inner", {0, 0, 0, 0}, &outer.GetObject());
    Square("white", Color::White(), &inner.GetObject());
    outer.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), 0x404040ff, 3));
}

TEST_F(UiDrawOrderTest, InactiveAndDisabledElementsDrawNothing) {
    Image& red = Square("red", {1, 0, 0, 1});
    Image& green = Square("green", {0, 1, 0, 1});
    // Green covers red as the later sibling, so red can show only if green is skipped.
    green.SetEnabled(false);
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kRed));
    red.GetObject().SetActive(false);
    Draw();
    EXPECT_TRUE(PixelNear(Centre(), kBlack));
}

TEST_F(UiDrawOrderTest, ARectMaskClipsWhatLiesBelowIt) {
    Object& viewport = scene.Element("viewport", {0, 0}, {400, 400});
    viewport.AddComponent<RectMask>();
    // The row reaches 540 units either side but the mask only 200, so 150 stays lit and 300 goes
    // dark.
    scene.Panel("wide row", {0, 0}, {1080, 100}, &viewport);
    Draw();
    EXPECT_GT(RedAt({150, 0}), 200);
    EXPECT_LT(RedAt({300, 0}), 50);
    EXPECT_LT(RedAt({-300, 0}), 50);
    // The clip ends with the mask's subtree.
    scene.Panel("after", {300, 0}, {100, 100});
    Draw();
    EXPECT_GT(RedAt({300, 0}), 200);
}

TEST_F(UiDrawOrderTest, ATweenedScaleShrinksAboutThePivot) {
    Image& panel = Square("panel", Color::White());
    // Half of 400 units reaches 100 from the centre: 80 is inside, 110 outside.
    panel.GetObject().SetLocalScale({0.5f, 0.5f, 1});
    Draw();
    EXPECT_GT(RedAt({80, 80}), 200);
    EXPECT_LT(RedAt({110, 0}), 50);
}

}  // namespace
}  // namespace rt::testing
