// Texts in the world: sized in world units, placed by their anchor, rasterised once.
#include "render_world_fixture.hpp"

#include <string>

#include "platform/render/world_text.hpp"

namespace rt::testing {
namespace {

// Checks world texts through the bounds a label reports, the pixels it leaves on the 64 × 64
// output and the device's count of rasterised texts. The fixture puts one label on an object at
// the world's origin, which the camera shows at the output's centre, so an anchor decides which
// quarter the text falls in. Setters show on the output at the next DrawFrame, so the pixel checks
// follow one, while WorldBounds answers without any drawing. The rasterised count runs on through
// a test, so a later expectation includes the earlier rasterisings.
class WorldTextTest : public RenderWorldTest {
protected:
    WorldTextTest() {
        label_.SetText("88");
        label_.SetFontSize(40);
        label_.SetCharacterSize(0.2f);  // 20 output pixels an em: half the rasterised size
    }

    /// Whether any pixel of the rectangle (output pixels, top-left origin) has ink.
    bool InkIn(RectF rect) {
        // One inked pixel is enough for true, so expecting false is the stricter use: it demands
        // that the whole rectangle is near black.
        for (std::uint32_t pixel : G().ReadPixels(rect)) {
            if (!PixelNear(pixel, kBlack, 40)) return true;
        }
        return false;
    }

    // Declared before label_, whose initialiser adds the component to it; both exist by the time
    // the constructor's body sets the text.
    Object& object_ = world_.CreateObject("turn label");
    WorldText& label_ = object_.AddComponent<WorldText>();
};

TEST_F(WorldTextTest, ItsWorldSizeIsTheRasterisedSizeScaledToTheCharacterSize) {
    // Measured at the font size of 40, so a pixel is 0.2 / 40 = 0.005 units: a text 44 pixels wide
    // would be 0.22 units wide.
    const Vec2 pixels = G().MeasureText({.size = 40, .align = TextStyle::Align::Center}, "88");
    const Bounds bounds = label_.WorldBounds();
    EXPECT_NEAR(bounds.Size().x, pixels.x * 0.2f / 40, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, pixels.y * 0.2f / 40, 1e-5f);
    EXPECT_NEAR(bounds.Center().x, 0, 1e-5f);
    EXPECT_NEAR(bounds.Center().y, 0, 1e-5f);
    EXPECT_EQ(G().RasterisedTextCount(), 0);  // measured, not drawn

    label_.GetObject().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(label_.WorldBounds().Size().x, pixels.x * 0.4f / 40, 1e-5f);
}

struct AnchorCase {
    std::string name;
    TextAnchor anchor;
    RectF inked;  // the output quarter the text lies in
};

class TextAnchorTest : public WorldTextTest, public ::testing::WithParamInterface<AnchorCase> {};

// World y grows upwards but output y grows downwards: a text anchored at its lower left lies up
// and right of the centre (32, 32), which is the quarter starting at x 32, y 0.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorTest,
                         ::testing::Values(AnchorCase{"LowerLeftGrowsUpAndRight", TextAnchor::LowerLeft, {32, 0, 32, 32}},
                                           AnchorCase{"UpperRightHangsDownAndLeft", TextAnchor::UpperRight, {0, 32, 32, 32}},
                                           AnchorCase{"UpperLeftHangsDownAndRight", TextAnchor::UpperLeft, {32, 32, 32, 32}},
                                           AnchorCase{"LowerRightGrowsUpAndLeft", TextAnchor::LowerRight, {0, 0, 32, 32}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_P(TextAnchorTest, TheAnchorPointSitsOnTheObject) {
    label_.SetAnchor(GetParam().anchor);
    DrawFrame();
    const RectF inked = GetParam().inked;
    EXPECT_TRUE(InkIn(inked));
    // The four quarters cover the whole output, so a text that strays over either centre line inks
    // a second quarter and fails.
    for (const RectF quarter : {RectF{0, 0, 32, 32}, RectF{32, 0, 32, 32}, RectF{0, 32, 32, 32}, RectF{32, 32, 32, 32}}) {
        if (quarter == inked) continue;
        EXPECT_FALSE(InkIn(quarter)) << quarter.x << ", " << quarter.y;
    }
}

TEST_F(WorldTextTest, AnUnchangedTextIsRasterisedOnceHoweverOftenItIsDrawn) {
    DrawFrame();
    object_.SetLocalPosition({0.05f, -0.1f, 0});
    // Shows twice the height of world, so the text is drawn at half its former size from the
    // pixels already made.
    camera_.SetOrthographicSize(kPixelForPixel * 2);
    label_.SetColor({1, 1, 1, 0.5f});
    // Setting an equal text must not count as a change.
    label_.SetText("88");
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(G().RasterisedTextCount(), 1);

    label_.SetText("89");
    DrawFrame();
    EXPECT_EQ(G().RasterisedTextCount(), 2);
    label_.SetBold(true);
    DrawFrame();
    EXPECT_EQ(G().RasterisedTextCount(), 3);
}

TEST_F(WorldTextTest, TheTextIsTintedAndTurnedWithItsObject) {
    label_.SetColor({1, 0, 0});
    label_.SetAnchor(TextAnchor::MiddleLeft);
    object_.SetLocalRotation(90);  // reads upwards from the centre
    DrawFrame();
    EXPECT_TRUE(InkIn({24, 0, 16, 30}));
    // The text starts at the centre and runs up, so nothing may lie below row 34; the two rows
    // between leave room for soft edges.
    EXPECT_FALSE(InkIn({0, 34, 64, 30}));
    EXPECT_FALSE(InkIn({46, 0, 18, 64}));
    for (std::uint32_t pixel : G().ReadPixels({24, 0, 16, 30})) {
        // Red is the pixel's highest byte and alpha its lowest, so the mask picks out green and
        // blue.
        EXPECT_EQ(pixel & 0x00ffff00u, 0u);  // red ink on black: no green or blue
    }
}

TEST_F(WorldTextTest, AnEmptyTextDrawsNothing) {
    label_.SetText("");
    DrawFrame();
    EXPECT_FALSE(InkIn({0, 0, 64, 64}));
    EXPECT_EQ(label_.WorldBounds(), (Bounds{{0, 0}, {0, 0}}));
    EXPECT_EQ(G().RasterisedTextCount(), 0);
}

}  // namespace
}  // namespace rt::testing
