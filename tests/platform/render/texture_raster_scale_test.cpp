// An image made on the device when drawn: rasterised at the size drawn, again
// when drawn larger or when the output's scale changes, never beyond its
// natural size until it settles at one scale, then at exactly that scale.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/graphics.hpp"

namespace rt::testing {
namespace {

class TextureRasterScaleTest : public ::testing::Test {
protected:
    TextureRasterScaleTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          texture_(100, 50, [this](float scale) { return Rasterise(scale); }, alive_) {}
    ~TextureRasterScaleTest() override {
        alive_.reset();  // the renderer frees what is left
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    SDL_Texture* Rasterise(float scale) {
        scales_.push_back(scale);
        return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                 static_cast<int>(100 * scale), static_cast<int>(50 * scale));
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
    std::vector<float> scales_;
    Texture texture_;
};

TEST_F(TextureRasterScaleTest, NothingIsMadeBeforeTheFirstDraw) {
    EXPECT_TRUE(scales_.empty());
    EXPECT_EQ(texture_.Width(), 100);
    EXPECT_EQ(texture_.Height(), 50);
}

TEST_F(TextureRasterScaleTest, MadeAgainOnlyWhenDrawnLargerOrTheOutputScaleChanges) {
    struct Draw {
        float drawnScale, outputScale;
    };
    const std::vector<Draw> draws{
        {0.3f, 0.5f},   // the output's scale is the floor: 0.5
        {0.45f, 0.5f},  // kept
        {0.6f, 0.5f},   // larger, rounded up to eighths: 0.625
        {0.2f, 0.5f},   // kept
        {0.2f, 0.25f},  // a smaller window: 0.25
        {3.0f, 0.25f},  // at most the natural size
        {1.0f, 0.25f},  // kept
    };
    for (const Draw& draw : draws) EXPECT_NE(texture_.HandleFor(draw.drawnScale, draw.outputScale), nullptr);
    EXPECT_EQ(scales_, (std::vector<float>{0.5f, 0.625f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(texture_.PixelScale(), 1.0f);
    EXPECT_EQ(texture_.Width(), 100) << "sources stay in natural pixels";
}

TEST_F(TextureRasterScaleTest, AScaleDrawnThirtyTimesRunningIsMadeExactlyOnce) {
    for (int i = 0; i < 29; ++i) texture_.HandleFor(0.47f, 0.5f);
    EXPECT_EQ(scales_, (std::vector<float>{0.5f})) << "not settled yet";
    for (int i = 0; i < 100; ++i) texture_.HandleFor(0.47f, 0.5f);
    EXPECT_EQ(scales_, (std::vector<float>{0.5f, 0.47f}));
    EXPECT_FLOAT_EQ(texture_.PixelScale(), 0.47f);
    texture_.HandleFor(0.48f, 0.5f);
    EXPECT_EQ(scales_.back(), 0.5f) << "a larger draw is made larger at once, in eighths";
}

TEST_F(TextureRasterScaleTest, ScalesThatTakeTurnsNeverSettle) {
    for (int i = 0; i < 100; ++i) texture_.HandleFor(i % 2 ? 0.4f : 0.3f, 0.5f);
    EXPECT_EQ(scales_, (std::vector<float>{0.5f}));
}

TEST_F(TextureRasterScaleTest, ASettledScaleMayPassTheNaturalSizeUpToTwice) {
    for (int i = 0; i < 30; ++i) texture_.HandleFor(1.1f, 0.5f);
    EXPECT_EQ(scales_, (std::vector<float>{1.0f, 1.1f})) << "a background filling a taller screen";
    for (int i = 0; i < 30; ++i) texture_.HandleFor(1.1f, 0.5f);
    EXPECT_EQ(scales_.size(), 2u) << "kept, not made again";
    for (int i = 0; i < 30; ++i) texture_.HandleFor(3.0f, 0.5f);
    EXPECT_EQ(scales_.size(), 2u) << "three times is never settled on: the larger raster stretches";
}

// A 100 × 50 image at 0.47 on whole pixels: 47 × 23 (23.5 cut), so one
// scale for both sides, 0.46, fills the height and 46 of the 47 columns.
TEST_F(TextureRasterScaleTest, TheImageCoversItsRasterAlongOneSideAndPartOfTheOther) {
    SDL_Texture* handle = nullptr;
    for (int i = 0; i < 30; ++i) handle = texture_.HandleFor(0.47f, 0.25f);
    ASSERT_EQ(scales_.back(), 0.47f);
    const Vec2 share = texture_.ImageShareOf(handle);
    EXPECT_FLOAT_EQ(share.x, 46.0f / 47.0f);
    EXPECT_FLOAT_EQ(share.y, 1.0f);
}

TEST_F(TextureRasterScaleTest, AHandleAskedForWithoutADrawIsTheNaturalSize) {
    EXPECT_NE(texture_.Handle(), nullptr);
    EXPECT_EQ(scales_, (std::vector<float>{1.0f}));
    EXPECT_NE(texture_.Handle(), nullptr);
    EXPECT_EQ(scales_.size(), 1u);
}

TEST_F(TextureRasterScaleTest, NothingIsMadeOnceTheDeviceIsGone) {
    alive_.reset();
    EXPECT_EQ(texture_.HandleFor(1, 1), nullptr);
    EXPECT_EQ(texture_.Handle(), nullptr);
    EXPECT_TRUE(scales_.empty());
}

}  // namespace
}  // namespace rt::testing
