// Images: fills for progress bars and timers, native size and aspect, as
// geometry and as drawn pixels.
#include "platform/ui/image.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ui_fill.hpp"
#include "ui_drawing_fixture.hpp"

namespace rt::testing {
namespace {

// The area of a fan polygon, by the shoelace formula.
float Area(const std::vector<Vec2>& polygon) {
    // Sums the cross products of neighbouring corners, with the modulo joining the last to the
    // first. The unit square gives 0 + 1 + 1 + 0 = 2, halved to 1. The absolute value makes the
    // winding irrelevant, and an empty polygon gives 0.
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::abs(twice) / 2;
}

bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    // The point is inside when it lies on the same side of all three edges. Both signs are
    // accepted, so the winding doesn't matter, and a point on an edge counts as inside.
    const float ab = Cross(b - a, p - a), bc = Cross(c - b, p - b), ca = Cross(a - c, p - c);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// Inside one of the fan's triangles.
bool Inside(const std::vector<Vec2>& fan, Vec2 p) {
    // The triangles share the first point. Writing the bound as i + 1 < size means that fewer than
    // three points, or none, give no triangle and no unsigned underflow.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        if (InTriangle(fan[0], fan[i], fan[i + 1], p)) return true;
    }
    return false;
}

// One fill setting with its expected result, used both for the geometry and for drawn pixels.
// Points are in the unit square with y upwards.
struct FillCase {
    const char* label;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;     // of the unit square
    Vec2 shown;     // a point the fill covers
    Vec2 notShown;  // and one it doesn't
};

// Radial fills turn about the centre from the middle of the origin's side. Clockwise from the
// bottom goes left first, so a quarter covers the lower left: (0.25, 0.25) is in and (0.75, 0.25)
// is out. The whole fill leaves no uncovered point in the square, so its last point lies outside
// at x = 1.5.
const FillCase kFills[] = {
    {"horizontal half from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 0.5f,
     {0.25f, 0.5f}, {0.75f, 0.5f}},
    {"horizontal quarter from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 0.25f,
     {0.9f, 0.1f}, {0.6f, 0.5f}},
    {"vertical half from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f,
     {0.5f, 0.25f}, {0.5f, 0.75f}},
    {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.3f, 0.3f, {0.5f, 0.9f}, {0.5f, 0.6f}},
    {"radial quarter clockwise from the bottom", FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 0.25f,
     {0.25f, 0.25f}, {0.75f, 0.25f}},
    {"radial quarter anticlockwise from the bottom", FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, 0.25f,
     {0.75f, 0.25f}, {0.25f, 0.25f}},
    {"radial eighth clockwise from the top", FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f,
     {0.6f, 0.9f}, {0.4f, 0.9f}},
    {"radial three quarters from the right", FillMethod::Radial360, FillOrigin::Right, true, 0.75f, 0.75f,
     {0.25f, 0.75f}, {0.75f, 0.75f}},
    {"radial whole", FillMethod::Radial360, FillOrigin::Left, true, 1, 1, {0.9f, 0.1f}, {1.5f, 0.5f}},
};

TEST(UiFillTest, EachFillCoversItsShareOfTheRectOnTheRightSide) {
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.label);
        const std::vector<Vec2> area = FilledArea(c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(Area(area), c.area, 1e-4f);
        EXPECT_TRUE(Inside(area, c.shown));
        EXPECT_FALSE(Inside(area, c.notShown));
    }
}

TEST(UiFillTest, NothingShowsAtZeroAndAmountsAreClamped) {
    // Zero and negative amounts give no polygon at all rather than a flat one; 3 is cut to 1, the
    // whole square.
    EXPECT_TRUE(FilledArea(FillMethod::Radial360, FillOrigin::Bottom, 0, true).empty());
    EXPECT_TRUE(FilledArea(FillMethod::Horizontal, FillOrigin::Left, -1, true).empty());
    EXPECT_NEAR(Area(FilledArea(FillMethod::Horizontal, FillOrigin::Left, 3, true)), 1, 1e-6f);
}

TEST(UiImageTest, TheFillAmountIsClamped) {
    UiScene scene;
    Image& bar = scene.Panel("bar", {0, 0}, {100, 20});
    bar.SetFillAmount(1.7f);
    EXPECT_EQ(bar.FillAmount(), 1);
    bar.SetFillAmount(-0.2f);
    EXPECT_EQ(bar.FillAmount(), 0);
}

class UiImageDrawingTest : public UiDrawingTest {
protected:
    Image& FullScreenImage() {
        // The zero size is a placeholder, since stretching makes the rect follow the canvas.
        Image& image = scene.Panel("image", {0, 0}, {0, 0});
        image.GetRectTransform().StretchToParent();
        return image;
    }
};

TEST_F(UiImageDrawingTest, AFilledImageLightsItsShareOfThePixels) {
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.label);
        Image& image = FullScreenImage();
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        Draw();
        // The slack is for pixels cut by the fill's edge: 0.015 of 108 × 192 is about 311 pixels.
        EXPECT_NEAR(LitShare(), c.area, 0.015);
        // From the unit square to canvas units about the centre: (0.25, 0.5) becomes (-270, 0).
        const auto canvasPoint = [](Vec2 unit) { return Vec2{(unit.x - 0.5f) * 1080, (unit.y - 0.5f) * 1920}; };
        EXPECT_GT(RedAt(canvasPoint(c.shown)), 200);
        // The whole fill's point at 1.5 would fall off the output, where there is no pixel to
        // read.
        if (c.notShown.x <= 1) {
            EXPECT_LT(RedAt(canvasPoint(c.notShown)), 50);
        }
        // The cases share one scene, so an image left active would add its pixels to the next
        // case's share.
        image.GetObject().SetActive(false);
    }
}

TEST_F(UiImageDrawingTest, AFillShowsTheMatchingPartOfTheSprite) {
    Image& image = FullScreenImage();
    // Red left half, green right half. Filling half from the right must show green in its usual
    // place and cut the red away, leaving the left black.
    image.SetSprite(SolidSprite("#ff0000", 20, 20, "#00ff00"));
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(FillOrigin::Right);
    image.SetFillAmount(0.5f);
    Draw();
    EXPECT_TRUE(PixelNear(PixelAt(kWidth * 3 / 4, kHeight / 2), kGreen));
    EXPECT_TRUE(PixelNear(PixelAt(kWidth / 4, kHeight / 2), kBlack));
}

TEST_F(UiImageDrawingTest, ColourTintsTheSprite) {
    Image& image = FullScreenImage();
    image.SetSprite(SolidSprite("#ffffff", 4, 4));
    // White times the tint is the tint itself, so the pixel is pure blue.
    image.SetColor({0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(PixelNear(PixelAt(kWidth / 2, kHeight / 2), kBlue));
}

TEST_F(UiImageDrawingTest, NativeSizeIsTheSpritesPixels) {
    Image& image = scene.Panel("car", {0, 0}, {0, 0});
    // Stretching first sets the anchors apart. SetNativeSize has to bring them together, or the
    // size would still depend on the parent.
    image.GetRectTransform().StretchToParent();
    image.SetSprite(SolidSprite("#ffffff", 300, 120));
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().Size(), (Vec2{300, 120}));
    EXPECT_EQ(image.GetRectTransform().AnchorMin(), image.GetRectTransform().AnchorMax());
}

TEST_F(UiImageDrawingTest, PreserveAspectFitsTheSpriteInTheRect) {
    Image& image = scene.Panel("icon", {0, 0}, {1000, 1000});
    // Twice as wide as high, so in a square rect the width is the limit.
    image.SetSprite(SolidSprite("#ffffff", 20, 10));
    image.SetPreserveAspect(true);
    Draw();
    // Drawn 1000 × 500 about the centre: 100 × 50 pixels.
    EXPECT_NEAR(LitShare(), 100.0 * 50 / (kWidth * kHeight), 0.01);
    // The drawn sprite reaches 250 units up and down: 200 is lit, while 300 is dark although still
    // within the rect.
    EXPECT_GT(RedAt({-450, 200}), 200);
    EXPECT_GT(RedAt({450, -200}), 200);
    EXPECT_LT(RedAt({0, 300}), 50);
    EXPECT_LT(RedAt({0, -300}), 50);
}

}  // namespace
}  // namespace rt::testing
