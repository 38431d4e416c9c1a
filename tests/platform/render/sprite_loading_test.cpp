// Loading sprites: one per file, rasterised when and as large as drawn, stand-ins for what can't be
// read, and sizes without a device.
#include "support/headless_graphics_fixture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace rt::testing {
namespace {

using SpriteLoadingTest = HeadlessGraphicsTest;

constexpr std::string_view kBadgeSvg =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="30" height="12">)"
    R"(<rect width="30" height="12" fill="#ff0000"/></svg>)";

TEST_F(SpriteLoadingTest, SvgLoadsAtItsNaturalSizeOncePerFile) {
    WriteAsset("badge.svg", kBadgeSvg);
    const SpriteRef first = LoadSprite("badge.svg");
    EXPECT_EQ(first->SizeInPixels(), Vec2(30, 12));
    EXPECT_EQ(first->name, "badge.svg");
    EXPECT_EQ(first->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(first, LoadSprite("badge.svg"));

    G().Clear(Color::Black());
    G().DrawSprite(*first, {Vec2{0, 12}, Vec2{30, 12}, Vec2{30, 0}, Vec2{0, 0}});
    EXPECT_TRUE(PixelNear(PixelAt(15, 6), kRed));
    EXPECT_TRUE(errors_.Lines().empty());
}

// Same size as the red badge, so writing it over that file changes nothing but the colour, and the
// colour drawn tells when the file was read.
constexpr std::string_view kGreenBadgeSvg =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="30" height="12">)"
    R"(<rect width="30" height="12" fill="#00ff00"/></svg>)";

// Output pixels, y downwards, going round from the bottom left by the bottom right and top right
// to the top left; 30 × 12 gives one output pixel to one image pixel.
const std::array<Vec2, 4> kBadgeAtNaturalSize{Vec2{0, 12}, Vec2{30, 12}, Vec2{30, 0}, Vec2{0, 0}};

TEST_F(SpriteLoadingTest, AnSvgIsRasterisedWhenFirstDrawnNotWhenLoaded) {
    WriteAsset("badge.svg", kBadgeSvg);
    const SpriteRef sprite = LoadSprite("badge.svg");
    // Replaced between loading and drawing: red below would mean the pixels had been made at
    // loading.
    WriteAsset("badge.svg", kGreenBadgeSvg);

    G().Clear(Color::Black());
    G().DrawSprite(*sprite, kBadgeAtNaturalSize);
    EXPECT_TRUE(PixelNear(PixelAt(15, 6), kGreen));
    EXPECT_TRUE(errors_.Lines().empty());
}

// The road's art has sides of half pixels; the rasteriser makes such an image a whole pixel larger.
TEST_F(SpriteLoadingTest, AnSvgOfFractionalSizeHasTheSizeTheRasteriserGivesIt) {
    // The sides become 31 and 12, the corners used for the drawing further down.
    WriteAsset("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30.5" height="11.5">)"
                           R"(<rect width="30.5" height="11.5" fill="#ff0000"/></svg>)");
    const SpriteRef sprite = LoadSprite("half.svg");
    WriteAsset("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30.5" height="11.5">)"
                           R"(<rect width="30.5" height="11.5" fill="#00ff00"/></svg>)");
    // SDL_image rasterises the file here as the reference, so the expected size is the library's
    // own answer and not a number written down.
    SDL_Surface* rasterised = IMG_Load((AssetsFolder() / "half.svg").string().c_str());
    ASSERT_NE(rasterised, nullptr);
    EXPECT_EQ(sprite->SizeInPixels(), Vec2(static_cast<float>(rasterised->w), static_cast<float>(rasterised->h)));
    // The surface belongs to the caller; the size check above is an EXPECT, so a mismatch still
    // gets here to free it.
    SDL_FreeSurface(rasterised);

    G().Clear(Color::Black());
    G().DrawSprite(*sprite, {Vec2{0, 12}, Vec2{31, 12}, Vec2{31, 0}, Vec2{0, 0}});
    EXPECT_TRUE(PixelNear(PixelAt(15, 6), kGreen)) << "rasterised when first drawn";
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(SpriteLoadingTest, AnSvgIsRasterisedAtTheSizeItIsDrawnGrowingWhenDrawnLarger) {
    WriteAsset("badge.svg", kBadgeSvg);
    const SpriteRef sprite = LoadSprite("badge.svg");

    G().Clear(Color::Black());
    // 15 of 30 pixels across and 6 of 12 up are both half the natural size.
    G().DrawSprite(*sprite, {Vec2{0, 6}, Vec2{15, 6}, Vec2{15, 0}, Vec2{0, 0}});
    EXPECT_FLOAT_EQ(sprite->texture->PixelScale(), 0.5f);
    EXPECT_TRUE(PixelNear(PixelAt(7, 3), kRed));

    // 10 of 30 is a third, which alone would need less than the half already there.
    G().DrawSprite(*sprite, {Vec2{0, 4}, Vec2{10, 4}, Vec2{10, 0}, Vec2{0, 0}});
    EXPECT_FLOAT_EQ(sprite->texture->PixelScale(), 0.5f) << "kept: smaller draws need no new pixels";

    // Turned by 45°, so drawn as triangles: the stretch is measured along the image's own sides.
    const Vec2 corner{20, 30}, across = Vec2{1, -1} * (21 / std::sqrt(2.0f)), up = Vec2{-1, -1} * (8 / std::sqrt(2.0f));
    // The sides are 21 and 8 long: 21 / 30 = 0.7 and 8 / 12 = 0.67 both round up to 6/8. The
    // upright box around the turned image is about 20.5 each way, and 20.5 / 12 is above 1, so
    // measuring that would give the full scale instead.
    G().DrawSprite(*sprite, {corner, corner + across, corner + across + up, corner + up});
    EXPECT_FLOAT_EQ(sprite->texture->PixelScale(), 0.75f) << "21 of 30 pixels, in eighths";

    G().Clear(Color::Black());
    // Twice the natural size, so the scale asked for is 2 and stops at 1; the image is stretched
    // for the rest.
    G().DrawSprite(*sprite, {Vec2{0, 24}, Vec2{60, 24}, Vec2{60, 0}, Vec2{0, 0}});
    EXPECT_FLOAT_EQ(sprite->texture->PixelScale(), 1.0f) << "never beyond the natural size";
    EXPECT_TRUE(PixelNear(PixelAt(30, 12), kRed));
    EXPECT_EQ(sprite->SizeInPixels(), Vec2(30, 12));
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(SpriteLoadingTest, AnImageGoesWithTheSceneThatShowedItAndIsMadeAfreshWhenLoadedAgain) {
    WriteAsset("badge.svg", kBadgeSvg);
    // A weak pointer watches the texture without keeping it alive, which a shared one would do.
    std::weak_ptr<Texture> shown;
    {
        // The inner block ends the world, and with it the renderer holding the sprite. A loader
        // that kept its own owning reference would fail the check after it.
        World scene;
        SpriteRenderer& picture = scene.CreateObject("badge").AddComponent<SpriteRenderer>();
        picture.SetSprite(LoadSprite("badge.svg"));
        G().DrawSprite(*picture.GetSprite(), kBadgeAtNaturalSize);
        shown = picture.GetSprite()->texture;
    }
    EXPECT_TRUE(shown.expired()) << "nothing shows it any more";

    WriteAsset("badge.svg", kGreenBadgeSvg);
    const SpriteRef again = LoadSprite("badge.svg");
    G().Clear(Color::Black());
    G().DrawSprite(*again, kBadgeAtNaturalSize);
    EXPECT_TRUE(PixelNear(PixelAt(15, 6), kGreen)) << "rasterised again when next drawn";
}

// A copy of a sprite with its own pivot, or a raw image, keeps only the texture.
TEST_F(SpriteLoadingTest, ATextureStillHeldServesTheNextLoadOfItsFile) {
    WriteAsset("badge.svg", kBadgeSvg);
    // The sprite is a temporary that ends with this statement, leaving the texture as what is
    // held. The next load has to find it by its file and give a sprite with the name and size
    // again.
    const std::shared_ptr<Texture> kept = LoadSprite("badge.svg")->texture;
    const SpriteRef again = LoadSprite("badge.svg");
    EXPECT_EQ(again->texture, kept);
    EXPECT_EQ(again->SizeInPixels(), Vec2(30, 12));
    EXPECT_EQ(again->name, "badge.svg");
}

TEST_F(SpriteLoadingTest, AnSvgGoneBeforeItIsDrawnShowsTheStandInAndLogsOnce) {
    WriteAsset("badge.svg", kBadgeSvg);
    const SpriteRef sprite = LoadSprite("badge.svg");
    // The size was read at loading, so the failure first appears when the pixels are needed.
    std::filesystem::remove(AssetsFolder() / "badge.svg");

    // Three draws but one logged line: the failure is remembered, not reported afresh with every
    // frame.
    for (int frame = 0; frame < 3; ++frame) {
        G().Clear(Color::Black());
        G().DrawSprite(*sprite, kBadgeAtNaturalSize);
    }
    EXPECT_TRUE(PixelNear(PixelAt(15, 6), kMagenta));
    EXPECT_EQ(errors_.Lines().size(), 1u);
}

struct UnreadableCase {
    std::string name;
    std::string file;
    std::optional<std::string> contents;  // none: the file doesn't exist
};

class UnreadableSpriteTest : public HeadlessGraphicsTest, public ::testing::WithParamInterface<UnreadableCase> {};

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSpriteTest,
                         ::testing::Values(UnreadableCase{"Missing", "cars/none.svg", std::nullopt},
                                           UnreadableCase{"NotAnImage", "broken.png", "this is not a picture"},
                                           UnreadableCase{"EmptySvg", "empty.svg", ""}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_P(UnreadableSpriteTest, GivesAMagentaStandInAndLogsOnce) {
    // Asks whether there are contents at all; without them no file is written and the load meets a
    // missing one.
    if (GetParam().contents) WriteAsset(GetParam().file, *GetParam().contents);
    const SpriteRef sprite = LoadSprite(GetParam().file);
    // These two are ASSERTs because the lines below go through both pointers.
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->SizeInUnits(), Vec2(1, 1));
    EXPECT_EQ(LoadSprite(GetParam().file), sprite);
    EXPECT_EQ(errors_.Lines().size(), 1u);

    G().Clear(Color::Black());
    G().DrawSprite(*sprite, {Vec2{0, 64}, Vec2{64, 64}, Vec2{64, 0}, Vec2{0, 0}});
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kMagenta));
}

TEST_F(SpriteLoadingTest, WithoutADeviceSpritesHaveTheirSizeButNoTexture) {
    WriteAsset("badge.svg", kBadgeSvg);
    // With no current device no texture can be made, so the size has to come from the document
    // itself.
    Graphics::SetCurrent(nullptr);
    const SpriteRef sized = LoadSprite("badge.svg");
    EXPECT_EQ(sized->texture, nullptr);
    EXPECT_EQ(sized->SizeInPixels(), Vec2(30, 12));
    EXPECT_EQ(WhiteSprite()->SizeInPixels(), Vec2(1, 1));
    EXPECT_EQ(WhiteSprite()->texture, nullptr);
}

TEST_F(SpriteLoadingTest, ATextureOutlivingItsDeviceIsHarmless) {
    const SpriteRef white = WhiteSprite();
    // Checked first, since a handle that was null from the start would make the check after the
    // reset prove nothing.
    EXPECT_NE(white->texture->Handle(), nullptr);
    // Destroys the device while `white` still holds its texture. The texture object lives on with
    // its size, but its handle turns null, so its later release has nothing of the device's left
    // to free.
    graphics_.reset();
    EXPECT_EQ(Graphics::Current(), nullptr);
    EXPECT_EQ(white->texture->Handle(), nullptr);
    EXPECT_EQ(white->texture->Width(), 1);
}

}  // namespace
}  // namespace rt::testing
