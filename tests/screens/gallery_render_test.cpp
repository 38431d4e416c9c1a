// The gallery drawn headless at 540 × 960, read back where things must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "support/headless_graphics_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/core/world.hpp"
#include "screens/gallery_gate.hpp"
#include "app/gallery_scene.hpp"
#include "support/scoped_env.hpp"

namespace {

using rt::testing::PixelNear;

// These tests open the whole gallery on a headless graphics device and compare pixels read back
// from it with the colours expected there. An element is found by its path in the scene or by its
// world position, turned into screen coordinates, and then read through PixelAtScreen or CountIn.
// Screen coordinates count y from the bottom while ReadPixels counts from the top, so both helpers
// flip y. The fixture has already drawn ten frames when a test body starts.
constexpr int kWidth = 540, kHeight = 960;

// Packs a colour as 0xRRGGBBAA, the layout of the literals in the tests. Adding 0.5 rounds to the
// nearest step: 0.5 becomes 127.5, then 128, or 0x80. Channels must lie in 0 to 1, since a larger
// value would spill into the neighbouring byte.
std::uint32_t Rgba(rt::Color c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

class GalleryRenderTest : public ::testing::Test {
protected:
    GalleryRenderTest() {
        rt::Graphics::SetCurrent(graphics.get());
        // Kept as a flag because ASSERT cannot be used in a constructor. Each test asserts it
        // before looking up elements, whose pointers are used unchecked.
        opened = OpenGallery(world);
        world.RunFrames(10);
    }

    /// The screen rect (bottom-left origin) of a UI element of the gallery.
    static rt::RectF ScreenRect(rt::Object& element) {
        // Corner 0 is the bottom left and corner 2 the top right, so their difference is the width
        // and height.
        const auto corners = rt::RectTransform::Of(element).GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    rt::RectF ScreenRect(std::string_view path) const { return ScreenRect(*world.Find(path)); }
    /// The pixel at a screen point (bottom-left origin).
    std::uint32_t PixelAtScreen(rt::Vec2 point) const {
        return graphics->ReadPixels({point.x, static_cast<float>(kHeight) - point.y, 1, 1}).at(0);
    }
    std::uint32_t PixelAtWorld(rt::Vec2 point) {
        return PixelAtScreen(rt::Camera::Main(world)->WorldToScreenPoint(point).xy());
    }
    /// How many pixels of a screen rect pass a test.
    template <class Test>
    int CountIn(rt::RectF screen, Test test) const {
        // The read starts at the rect's top edge: a rect at y 100 that is 50 high begins at row
        // 960 - 150 = 810.
        const auto pixels = graphics->ReadPixels({screen.x, kHeight - screen.y - screen.h, screen.w, screen.h});
        return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), test));
    }

    // Declared ahead of the graphics so that the variable is set when the device is created.
    rt::testing::ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    rt::testing::ScopedEnv packedAssets_{"TALLOMIR_ASSETS", std::nullopt};
    // Declared before the world, so it is destroyed after it and outlives the objects drawn with
    // it.
    std::unique_ptr<rt::Graphics> graphics = rt::Graphics::CreateHeadless(kWidth, kHeight);
    rt::World world;
    bool opened = false;
};

TEST_F(GalleryRenderTest, TheSwatchShowsItsColourWhereItIs) {
    ASSERT_TRUE(opened);
    const rt::RectF swatch = ScreenRect("Gallery/Panel/Images/Swatch");
    EXPECT_NEAR(swatch.w, 80, 0.5f) << "its native 160 units at half scale";
    EXPECT_TRUE(PixelNear(PixelAtScreen({swatch.x + swatch.w / 2, swatch.y + swatch.h / 2}), 0x27ae60ff));
    // Four units outside the left edge, so a swatch drawn too wide or shifted left fails even if
    // its centre is right.
    EXPECT_TRUE(PixelNear(PixelAtScreen({swatch.x - 4, swatch.y + swatch.h / 2}), 0x1c2230ff)) << "the panel beside it";
}

TEST_F(GalleryRenderTest, TextsPutTheirGlyphsInTheirRects) {
    ASSERT_TRUE(opened);
    // The wide tolerance of 40 lets in glyph edge pixels that are slightly blended with the
    // background.
    const auto white = [](std::uint32_t p) { return PixelNear(p, 0xffffffff, 40); };
    EXPECT_GT(CountIn(ScreenRect("Gallery/Panel/Title"), white), 300);
    const auto gold = [](std::uint32_t p) { return PixelNear(p, 0xffd54aff, 40); };
    EXPECT_GT(CountIn(ScreenRect("Gallery/Panel/Texts/Chinese"), gold), 300) << "赛车 in the gold of its text";
    // The counter-check: the same test for white finds nothing where there is no text.
    EXPECT_EQ(CountIn(ScreenRect("Gallery/Panel/Images/Swatch"), white), 0);
}

TEST_F(GalleryRenderTest, TheScrollViewClipsItsRowsToTheViewport) {
    ASSERT_TRUE(opened);
    const rt::RectF viewport = ScreenRect("Gallery/Panel/Lists/Scroll/Viewport");
    // Children count from 0, so this is the ninth row.
    rt::Object& row = *world.Find("Gallery/Panel/Lists/Scroll/Viewport/Content")->Child(8);
    const rt::RectF rowRect = ScreenRect(row);
    // Both sample points below, 2 above and 2 under the edge, must lie within the row's own rect.
    // Otherwise the lower one could show the background without any clipping.
    ASSERT_LT(rowRect.y + 2, viewport.y) << "row 9 runs across the viewport's bottom edge";
    ASSERT_GT(rowRect.y + rowRect.h - 2, viewport.y);
    const std::uint32_t rowColor = Rgba(row.GetComponent<rt::Image>()->GetColor());
    const float x = viewport.x + 20;
    EXPECT_TRUE(PixelNear(PixelAtScreen({x, viewport.y + 2}), rowColor)) << "inside the viewport";
    EXPECT_TRUE(PixelNear(PixelAtScreen({x, viewport.y - 2}), 0x262d3dff)) << "cut off below it";
}

TEST_F(GalleryRenderTest, AHigherSortingLayerDrawsOverALowerOneMadeAfterIt) {
    ASSERT_TRUE(opened);
    const rt::Vec2 car = world.Find("LayeredCar")->Position().xy();
    EXPECT_TRUE(PixelNear(PixelAtWorld(car), 0xe74c3cff)) << "the car's body";
    // Proves that the road is drawn at all, without which the car's colour would say nothing about
    // the order.
    EXPECT_TRUE(PixelNear(PixelAtWorld(car + rt::Vec2{-0.8f, 0}), 0x7f8c8dff)) << "the road round it";
}

TEST_F(GalleryRenderTest, UnchangedTextsAreNotRasterisedAgain) {
    ASSERT_TRUE(opened);
    const GalleryGate& gate = *world.FindObjectOfType<GalleryGate>();
    // The baseline is taken after the fixture's ten frames, so the first drawing of the texts is
    // not counted. If two cars pass during the next 60 frames, both differences must be 2.
    const int rasterised = graphics->RasterisedTextCount(), entries = gate.Entries();
    world.RunFrames(60);
    // Only the gate's counter changes: one new text for each car through it.
    EXPECT_EQ(graphics->RasterisedTextCount() - rasterised, gate.Entries() - entries);
}

}  // namespace
