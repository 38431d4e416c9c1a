// UI layout: rects anchored in their parents, and canvases fitted to screens.
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::CanvasScaler;
using rt::Object;
using rt::RectTransform;
using rt::Vec2;
using rt::Vec3;
using rt::testing::UiScene;

// Compares each axis by itself, with a tolerance because positions pass through several float sums
// and products.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Lower-left and upper-right world corners.
void ExpectCorners(const RectTransform& rect, Vec2 lowerLeft, Vec2 upperRight, float tolerance = 1e-3f) {
    // Corners run from the lower left through the upper left and upper right to the lower right,
    // so 0 and 2 are opposite. Those two settle an upright rect but not a turned one.
    const auto corners = rect.GetWorldCorners();
    ExpectNear(corners[0], lowerLeft, tolerance);
    ExpectNear(corners[2], upperRight, tolerance);
}

struct LayoutCase {
    const char* label;
    // The anchors are fractions of the parent, the pivot a fraction of the rect itself. The size
    // is the span between the anchors plus sizeDelta, and anchoredPosition is how far the pivot
    // lies from its reference point between the anchors. With margins of (-40, -20) over a 400 ×
    // 200 parent the rect is 360 × 180.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 lowerLeft, upperRight;  // in the parent's space, from its centre
};

TEST(UiRectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    // The parent is 400 × 200 at the centre of a 1080 × 1920 screen, where a canvas unit is a pixel.
    const LayoutCase cases[] = {
        {"pinned at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100}, {200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-180, -90}, {180, 90}},
        {"top-left corner, pivot there", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {-190, 60}, {-140, 90}},
        {"a bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, 60}, {200, 100}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {20, 10}, {175, -95}, {195, -85}},
        {"stretched sideways, off-centre pivot", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 30},
         {-100, 0}, {100, 30}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.label);
        UiScene scene;
        Object& parent = scene.Element("parent", {0, 0}, {400, 200});
        // The child is made bare rather than through scene.Element, so its whole layout comes from
        // the four setters below.
        RectTransform& rect = RectTransform::Of(scene.world.CreateObject("child", &parent));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        // Half of 1080 × 1920. Adding it turns corners measured from the parent's centre into
        // world corners, since the parent sits at the screen's centre.
        const Vec2 centre{540, 960};
        ExpectCorners(rect, centre + c.lowerLeft, centre + c.upperRight);
        // The values must also read back: the position as it was set, and the size as anchor span
        // plus sizeDelta, such as 400 × 40 for the bar along the top.
        ExpectNear(rect.AnchoredPosition(), c.anchoredPosition);
        ExpectNear(rect.Size(), c.upperRight - c.lowerLeft);
    }
}

TEST(UiRectTransformTest, LocalRectIsMeasuredFromThePivot) {
    UiScene scene;
    RectTransform& rect = RectTransform::Of(scene.Element("box", {0, 0}, {200, 100}));
    // A quarter of 200 lies left of the pivot and the whole height of 100 lies below it, so the
    // rect starts at (-50, -100).
    rect.SetPivot({0.25f, 1});
    EXPECT_EQ(rect.Rect(), (rt::RectF{-50, -100, 200, 100}));
    const std::array<Vec2, 4> expected{Vec2{-50, -100}, Vec2{-50, 0}, Vec2{150, 0}, Vec2{150, -100}};
    EXPECT_EQ(rect.GetLocalCorners(), expected);
}

struct ScreenCase {
    const char* label;
    Vec2 screen;
    // Screen pixels per canvas unit: the smaller of the width and height ratios to 1080 × 1920.
    // For 1280 × 720 these are about 1.185 and 0.375, so 0.375 is taken and the whole reference
    // area stays visible.
    float scale;
    // The screen divided by the scale. The axis that didn't set the scale gets more units than the
    // reference, such as 1280 / 0.375, about 3413, instead of 1080.
    Vec2 canvasSize;
};

TEST(UiRectTransformTest, CanvasFitsTheWholeReferenceAreaOnAnyScreen) {
    const ScreenCase cases[] = {
        {"the reference screen", {1080, 1920}, 1, {1080, 1920}},
        {"half the reference", {540, 960}, 0.5f, {1080, 1920}},
        {"a taller phone", {1080, 2340}, 1, {1080, 2340}},
        {"a landscape window", {1280, 720}, 0.375f, {1280 / 0.375f, 1920}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.label);
        UiScene scene(c.screen);
        EXPECT_FLOAT_EQ(scene.canvas.ScaleFactor(), c.scale);
        ExpectNear(RectTransform::Of(scene.canvasObject).Size(), c.canvasSize, 1e-2f);

        RectTransform& background = RectTransform::Of(scene.Element("background", {0, 0}, {0, 0}));
        // Stretching fits the rect to the canvas, and its world corners must then be those of the
        // screen in pixels, whatever the scale.
        background.StretchToParent();
        ExpectCorners(background, {0, 0}, c.screen);

        // A 100-unit button in the top-right corner, 20 units in.
        RectTransform& button = RectTransform::Of(scene.Element("close", {0, 0}, {100, 100}));
        button.SetAnchors({1, 1}, {1, 1});
        button.SetPivot({1, 1});
        button.SetAnchoredPosition({-20, -20});
        // Offsets and sizes are in canvas units, so both shrink with the scale. In the landscape
        // window 20 units are 7.5 pixels and the 100-unit button is 37.5 pixels wide, with its
        // corner at (1272.5, 712.5).
        const Vec2 topRight = c.screen - Vec2{20, 20} * c.scale;
        ExpectCorners(button, topRight - Vec2{100, 100} * c.scale, topRight, 1e-2f);
    }
}

TEST(UiRectTransformTest, MatchWidthOrHeightBlendsTheRatiosLogarithmically) {
    const Vec2 landscape{1280, 720};
    // The scaler works out the factor from the screen size alone, so this needs no scene.
    CanvasScaler scaler;
    scaler.mode = CanvasScaler::Mode::MatchWidthOrHeight;
    // 0 follows the width ratio alone, and 1, set further on, the height ratio alone.
    scaler.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(landscape), 1280.0f / 1080);
    scaler.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(landscape), 720.0f / 1920);
    scaler.matchWidthOrHeight = 0.5f;
    // Halfway, the mean of the logarithms is the square root of the product: 1.185 × 0.375 is
    // about 0.444, whose root is 0.667. A plain average would give 0.78.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(landscape), std::sqrt(1280.0f / 1080 * 720.0f / 1920));
}

TEST(UiRectTransformTest, ResizingAParentKeepsItsChildrenAnchored) {
    UiScene scene;
    Object& panel = scene.Element("panel", {0, 0}, {400, 200});
    RectTransform& badge = RectTransform::Of(scene.Element("badge", {0, 0}, {40, 40}, &panel));
    // The badge hangs from the panel's upper-right corner, 10 units in on both axes.
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetAnchoredPosition({-10, -10});
    RectTransform& fill = RectTransform::Of(scene.Element("fill", {0, 0}, {0, 0}, &panel));
    fill.StretchToParent();
    // The dot is a grandchild, anchored to the middle of the left edge of the stretched fill, so a
    // resize of the panel has to reach it through the fill.
    RectTransform& dot = RectTransform::Of(scene.Element("dot", {5, 0}, {10, 10}, &fill.GetObject()));
    dot.SetAnchors({0, 0.5f}, {0, 0.5f});
    dot.SetAnchoredPosition({5, 0});

    // The panel grows about its centre, so its edges move out to 300 and 150 units from the
    // screen's centre.
    RectTransform::Of(panel).SetSizeDelta({600, 300});

    ExpectNear(badge.AnchoredPosition(), {-10, -10});
    // The badge keeps its size and its distance of 10 from the corner, so its far edges are 10 +
    // 40 = 50 units in.
    ExpectCorners(badge, Vec2{540 + 300 - 50, 960 + 150 - 50}, Vec2{540 + 300 - 10, 960 + 150 - 10});
    ExpectCorners(fill, {540 - 300, 960 - 150}, {540 + 300, 960 + 150});
    // The dot's centre is 5 units in from the left edge and the dot is 10 wide, so it starts right
    // at the fill's edge.
    ExpectCorners(dot, {540 - 300 + 5 - 5, 960 - 5}, {540 - 300 + 5 + 5, 960 + 5});
}

TEST(UiRectTransformTest, AScreenChangeKeepsTheLayoutAnchored) {
    UiScene scene({1080, 1920});
    RectTransform& topBar = RectTransform::Of(scene.Element("top bar", {0, 0}, {0, 120}));
    topBar.SetAnchors({0, 1}, {1, 1});
    topBar.SetPivot({0.5f, 1});
    // The screen size is shared by the whole process and isn't a setting of this scene.
    rt::SystemInfo::SetScreenSize(1080, 2340);  // put back by the scene
    // A frame has to run so that the canvas is fitted to the new screen before the corners are
    // read. The width ratio stays 1, so the scale does too and the canvas just becomes 2340 units
    // tall.
    scene.Frame();
    ExpectCorners(topBar, {0, 2340 - 120}, {1080, 2340});
}

TEST(UiRectTransformTest, MovingTheObjectMovesTheAnchoredPosition) {
    UiScene scene;
    Object& object = scene.Element("label", {10, 10}, {50, 50});
    RectTransform& rect = RectTransform::Of(object);
    // With both anchors at the lower-left corner, the anchored position is the distance from that
    // corner, while the local position counts from the canvas's centre: -500 + 540 = 40 and -900 +
    // 960 = 60.
    rect.SetAnchors({0, 0}, {0, 0});
    object.SetLocalPosition({-500, -900, 0});  // 40 and 60 units in from the canvas's lower-left corner
    ExpectNear(rect.AnchoredPosition(), {40, 60});
    object.SetPosition({100, 200, 0});  // world space is the screen
    ExpectNear(rect.AnchoredPosition(), {100, 200});
}

TEST(UiRectTransformTest, RotationAndScaleTurnAboutThePivot) {
    UiScene scene;
    RectTransform& rect = RectTransform::Of(scene.Element("card", {0, 0}, {100, 50}));
    // Puts the lower-left corner at the screen's centre, the fixed point of the turn and the
    // scaling below.
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    Object& object = rect.GetObject();

    // Counter-clockwise, the 100-unit side then points up and the 50-unit side to the left, so the
    // card covers x from 490 to 540 and y from 960 to 1060.
    object.SetLocalRotation(90);
    const auto turned = rect.GetWorldCorners();
    ExpectNear(turned[0], {540, 960});        // the pivot stays
    ExpectNear(turned[3], {540, 960 + 100});  // the lower-right corner swings up
    EXPECT_TRUE(rect.ContainsScreenPoint({540 - 25, 960 + 50}));
    // This point lay inside the card before the turn, so a test against the unturned rect would
    // wrongly accept it.
    EXPECT_FALSE(rect.ContainsScreenPoint({540 + 50, 960 + 25}));

    object.SetLocalRotation(0);
    object.SetLocalScale({2, 2, 1});
    ExpectCorners(rect, {540, 960}, {540 + 200, 960 + 100});
}

// A button folded to nothing before it pops in covers no point: the screen
// point cannot be taken back into a rect of no size, so it is not in it.
TEST(UiRectTransformTest, ARectScaledToNothingContainsNoPoint) {
    UiScene scene;
    RectTransform& rect = RectTransform::Of(scene.Element("folded", {0, 200}, {400, 100}));
    // One flat axis is enough to leave no way back from screen to rect, so each axis is tried
    // alone as well as both together.
    for (const Vec3 scale : {Vec3{0, 0, 0}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
        rect.GetObject().SetLocalScale(scale);
        EXPECT_FALSE(rect.ContainsScreenPoint({540, 960 + 200})) << "its centre";
        EXPECT_FALSE(rect.ContainsScreenPoint({540, 960})) << "far from it";
    }
    // Nothing is lost while the rect is folded: with its scale back, the same centre point is
    // inside again.
    rect.GetObject().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(rect.ContainsScreenPoint({540, 960 + 200}));
}

TEST(UiRectTransformTest, AParentWithoutARectAnchorsInTheNearestOneAbove) {
    UiScene scene;
    Object& panel = scene.Element("panel", {0, 0}, {400, 200});
    // A plain object without a RectTransform of its own, so the child's anchors have to look past
    // it to the panel.
    Object& group = scene.world.CreateObject("group", &panel);
    RectTransform& child = RectTransform::Of(scene.world.CreateObject("child", &group));
    child.StretchToParent();
    EXPECT_EQ(child.ParentRect(), &RectTransform::Of(panel));
    ExpectNear(child.Size(), {400, 200});
}

}  // namespace
