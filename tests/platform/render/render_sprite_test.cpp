// Sprites in the world as a camera draws them: sorting, transforms, tints.
#include "render_world_fixture.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt::testing {
namespace {

// 20 × 20: red top-left, green top-right, blue bottom-left, yellow bottom-right.
constexpr std::string_view kQuadrantsSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#00ff00"/>)"
    R"(<rect x="0" y="10" width="10" height="10" fill="#0000ff"/>)"
    R"(<rect x="10" y="10" width="10" height="10" fill="#ffff00"/>)"
    R"(</svg>)";

// Two overlapping sprites and the colour expected on top. Layer rank decides first, then the order
// within the layer, then which was made later.
struct SortCase {
    std::string name;
    std::string firstLayer;  // the red sprite, made first
    int firstOrder;
    std::string secondLayer;  // the green one, made second
    int secondOrder;
    std::uint32_t onTop;
};

class SpriteSortingTest : public RenderWorldTest, public ::testing::WithParamInterface<SortCase> {};

// An order does not lift a sprite past a higher layer: Car at 0 covers Road at 9. NoSuchLayer
// falls back to Default, which ranks below Road, so its order of 7 does not help and green wins.
INSTANTIATE_TEST_SUITE_P(
    LayersThenOrders, SpriteSortingTest,
    ::testing::Values(SortCase{"CarOverItsRoadWhateverTheOrder", "Car", 0, "Road", 9, kRed},
                      SortCase{"UpperRoadOverLowerCars", "OverRoad", 0, "Car", 50, kRed},
                      SortCase{"UpperCarsOverUpperRoad", "OverCar", -5, "OverRoad", 5, kRed},
                      SortCase{"ShadowUnderTheCar", "Car", -1, "Shadow", 3, kRed},
                      SortCase{"EffectsOverEveryCar", "Effects", 0, "OverCar", 100, kRed},
                      SortCase{"HigherOrderOnOneLayer", "Car", 2, "Car", 1, kRed},
                      SortCase{"LaterMadeOnATie", "Car", 0, "Car", 0, kGreen},
                      SortCase{"UnknownLayerDrawsAsDefault", "NoSuchLayer", 7, "Road", 0, kGreen}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(SpriteSortingTest, TheHigherSpriteCoversTheOther) {
    const SortCase& c = GetParam();
    SpriteRenderer& first = AddSprite(SolidSprite("#ff0000"));
    SpriteRenderer& second = AddSprite(SolidSprite("#00ff00"));
    first.SetSortingLayerName(c.firstLayer);
    first.SetSortingOrder(c.firstOrder);
    second.SetSortingLayerName(c.secondLayer);
    second.SetSortingOrder(c.secondOrder);
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), c.onTop));
}

struct TransformCase {
    std::string name;
    std::function<void(SpriteRenderer&, Object& parent)> arrange;
    std::array<std::uint32_t, 4> seen;  // round the centre: top-left, top-right, bottom-left, bottom-right
};

class SpriteTransformTest : public RenderWorldTest, public ::testing::WithParamInterface<TransformCase> {};

constexpr std::array<std::uint32_t, 4> kUpright{kRed, kGreen, kBlue, kYellow};
constexpr std::array<std::uint32_t, 4> kMirrored{kGreen, kRed, kYellow, kBlue};

// A quarter turn counter-clockwise carries the top-right colour to the top left, giving green,
// yellow, red, blue. The parent's −90 goes the other way and brings the bottom-left blue to the
// top left. Flipping the image in x and scaling x by −1 give the same mirror.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteTransformTest,
    ::testing::Values(
        TransformCase{"Upright", [](SpriteRenderer&, Object&) {}, kUpright},
        TransformCase{"NegativeXScaleMirrors",
                      [](SpriteRenderer& s, Object&) { s.GetObject().SetLocalScale({-1, 1, 1}); }, kMirrored},
        TransformCase{"MirroredParentMirrorsItsChildren",
                      [](SpriteRenderer&, Object& parent) { parent.SetLocalScale({-1, 1, 1}); }, kMirrored},
        TransformCase{"FlipXMirrorsTheImage", [](SpriteRenderer& s, Object&) { s.SetFlipX(true); }, kMirrored},
        TransformCase{"FlipXUndoesANegativeScale",
                      [](SpriteRenderer& s, Object&) {
                          // Two mirrors on the same axis cancel, which works only if the flip is
                          // applied on top of the scale and does not replace it.
                          s.GetObject().SetLocalScale({-1, 1, 1});
                          s.SetFlipX(true);
                      },
                      kUpright},
        TransformCase{"FlipYTurnsItUpsideDown", [](SpriteRenderer& s, Object&) { s.SetFlipY(true); },
                      {kBlue, kYellow, kRed, kGreen}},
        TransformCase{"QuarterTurnCounterClockwise",
                      [](SpriteRenderer& s, Object&) { s.GetObject().SetLocalRotation(90); },
                      {kGreen, kYellow, kRed, kBlue}},
        TransformCase{"RotatedParentTurnsItsChildren",
                      [](SpriteRenderer&, Object& parent) { parent.SetLocalRotation(-90); },
                      {kBlue, kRed, kYellow, kGreen}},
        TransformCase{"DoubleScaleKeepsTheQuadrants",
                      [](SpriteRenderer& s, Object&) { s.GetObject().SetLocalScale({2, 2, 1}); }, kUpright}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(SpriteTransformTest, TheImageFollowsTheObjectsWorldTransform) {
    WriteAsset("quadrants.svg", kQuadrantsSvg);
    Object& parent = world_.CreateObject("parent");
    SpriteRenderer& sprite = AddSprite(LoadSprite("quadrants.svg"), {}, &parent);
    GetParam().arrange(sprite, parent);
    DrawFrame();

    const auto& seen = GetParam().seen;
    // The sprite covers pixels 22 to 41, so 27 and 37 are five pixels either side of the centre at
    // 32, in the middle of each quadrant. At double scale it covers 12 to 51 and the same points
    // keep their colours.
    EXPECT_TRUE(PixelNear(PixelAt(27, 27), seen[0]));
    EXPECT_TRUE(PixelNear(PixelAt(37, 27), seen[1]));
    EXPECT_TRUE(PixelNear(PixelAt(27, 37), seen[2]));
    EXPECT_TRUE(PixelNear(PixelAt(37, 37), seen[3]));
}

TEST_F(RenderWorldTest, ScaleAndPivotPlaceTheImage) {
    WriteAsset("quadrants.svg", kQuadrantsSvg);
    // A copy, so moving the pivot leaves the loaded sprite as it was.
    auto cornerPivot = std::make_shared<Sprite>(*LoadSprite("quadrants.svg"));
    // The pivot is the point of the image that sits on the object's position; (0, 0) is the
    // bottom-left corner.
    cornerPivot->pivot = {0, 0};
    // 0.1 units is 10 pixels, so the corner lands left of and below the centre, at 32 − 10 = 22
    // and 32 + 10 = 42.
    SpriteRenderer& sprite = AddSprite(cornerPivot, {-0.1f, -0.1f, 0});
    sprite.GetObject().SetLocalScale({1.5f, 1.5f, 1});
    DrawFrame();

    // 30 × 30 pixels from (22, 42) up and to the right, in the output's top-down rows.
    EXPECT_TRUE(PixelNear(PixelAt(24, 14), kRed));
    // The colours meet at column 37 and row 27, half of the 30 pixels in.
    EXPECT_TRUE(PixelNear(PixelAt(50, 14), kGreen));
    EXPECT_TRUE(PixelNear(PixelAt(24, 40), kBlue));
    EXPECT_TRUE(PixelNear(PixelAt(50, 40), kYellow));
    EXPECT_TRUE(PixelNear(PixelAt(20, 30), kBlack));
    EXPECT_TRUE(PixelNear(PixelAt(54, 30), kBlack));
    EXPECT_TRUE(PixelNear(PixelAt(30, 10), kBlack));
    EXPECT_TRUE(PixelNear(PixelAt(30, 44), kBlack));

    const Bounds bounds = sprite.WorldBounds();
    EXPECT_NEAR(bounds.min.x, -0.1f, 1e-5f);
    EXPECT_NEAR(bounds.min.y, -0.1f, 1e-5f);
    // 20 pixels are 0.2 units, times 1.5 is 0.3, and −0.1 + 0.3 = 0.2.
    EXPECT_NEAR(bounds.max.x, 0.2f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 0.2f, 1e-5f);
}

TEST_F(RenderWorldTest, BoundsOfATurnedSpriteHoldItsCorners) {
    SpriteRenderer& sprite = AddSprite(SolidSprite("#ff0000", 40, 20), {1, 2, 0});
    sprite.GetObject().SetLocalRotation(90);
    const Bounds bounds = sprite.WorldBounds();
    EXPECT_NEAR(bounds.Center().x, 1, 1e-5f);
    EXPECT_NEAR(bounds.Center().y, 2, 1e-5f);
    // 40 × 20 pixels are 0.4 × 0.2 units; the quarter turn swaps width and height.
    EXPECT_NEAR(bounds.Size().x, 0.2f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.4f, 1e-5f);

    // Without a sprite the bounds shrink to a point at the object's position.
    sprite.SetSprite(nullptr);
    EXPECT_EQ(sprite.WorldBounds(), (Bounds{{1, 2}, {1, 2}}));
}

TEST_F(RenderWorldTest, TheColourTintsTheSpriteAlphaIncluded) {
    SpriteRenderer& sprite = AddSprite(SolidSprite("#ffffff"));
    sprite.SetColor({1, 0, 0, 0.5f});
    DrawFrame();
    // White times the tint is pure red; at alpha 0.5 over black half of it is left, about 0x80,
    // and the output stays opaque.
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), 0x800000ff, 3));
}

TEST_F(RenderWorldTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    SpriteRenderer& sprite = AddSprite(SolidSprite("#ff0000"));
    RenderSystem& system = RenderSystem::Of(world_);
    ASSERT_EQ(system.RendererCount(), 1u);

    sprite.SetEnabled(false);
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kBlack));
    EXPECT_EQ(system.RendererCount(), 0u);

    sprite.SetEnabled(true);
    // The renderer is enabled again, so the black pixel is due to the inactive object alone.
    sprite.GetObject().SetActive(false);
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kBlack));

    sprite.GetObject().SetActive(true);
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kRed));

    // The sprite reference must not be used after this, as the object goes at the end of the next
    // frame.
    world_.Destroy(sprite.GetObject());
    DrawFrame();  // still drawn: destruction waits for the frame's end
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kBlack));
    EXPECT_EQ(system.RendererCount(), 0u);
}

TEST_F(RenderWorldTest, ASpriteWithoutATextureDrawsNothing) {
    // It has a size but no texture; the renderer must skip it without logging an error.
    auto sizeOnly = std::make_shared<Sprite>();
    sizeOnly->source = {0, 0, 20, 20};
    AddSprite(sizeOnly);
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kBlack));
    EXPECT_TRUE(errors_.Lines().empty());
}

}  // namespace
}  // namespace rt::testing
