// Drawing on the headless device and reading the pixels back.
#include "support/headless_graphics_fixture.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace rt::testing {
namespace {

using GraphicsTest = HeadlessGraphicsTest;
using Corners = std::array<Vec2, 4>;  // bottom-left, bottom-right, top-right, top-left of the image

// 20 × 20: red top-left, green top-right, blue bottom-left, yellow bottom-right.
constexpr std::string_view kQuadrantsSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#00ff00"/>)"
    R"(<rect x="0" y="10" width="10" height="10" fill="#0000ff"/>)"
    R"(<rect x="10" y="10" width="10" height="10" fill="#ffff00"/>)"
    R"(</svg>)";

// 20 × 10: red left half, green right half.
constexpr std::string_view kHalvesSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                                        R"(<rect width="10" height="10" fill="#ff0000"/>)"
                                        R"(<rect x="10" width="10" height="10" fill="#00ff00"/></svg>)";

TEST_F(GraphicsTest, HeadlessOutputHasTheRequestedSize) {
    EXPECT_EQ(G().OutputWidth(), kSize);
    EXPECT_EQ(G().OutputHeight(), kSize);
    EXPECT_EQ(G().TargetSize(), Vec2(kSize, kSize));
    EXPECT_EQ(Graphics::Current(), &G());
}

TEST_F(GraphicsTest, GeometryFillsOnlyItsTriangles) {
    G().Clear(Color::Black());
    const Color red{1, 0, 0};
    const std::array<Vertex, 4> quad{{{{10, 10}, red, {}}, {{30, 10}, red, {}}, {{30, 30}, red, {}}, {{10, 30}, red, {}}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    G().DrawGeometry(nullptr, quad, indices);

    EXPECT_TRUE(PixelNear(PixelAt(20, 20), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(11, 29), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(5, 20), kBlack));
    EXPECT_TRUE(PixelNear(PixelAt(20, 35), kBlack));
}

TEST_F(GraphicsTest, GeometryWithoutIndicesDrawsConsecutiveTriangles) {
    G().Clear(Color::Black());
    const Color green{0, 1, 0};
    const std::array<Vertex, 3> triangle{{{{0, 0}, green, {}}, {{40, 0}, green, {}}, {{0, 40}, green, {}}}};
    G().DrawGeometry(nullptr, triangle);

    EXPECT_TRUE(PixelNear(PixelAt(5, 5), kGreen));
    EXPECT_TRUE(PixelNear(PixelAt(35, 35), kBlack));  // beyond the hypotenuse
}

TEST_F(GraphicsTest, TintedWhiteSpriteBlendsOverWhatIsThere) {
    G().Clear(Color::Black());
    const SpriteRef white = WhiteSprite();
    ASSERT_NE(white->texture, nullptr);
    EXPECT_EQ(white->SizeInPixels(), Vec2(1, 1));
    G().DrawSprite(*white, {Vec2{0, 64}, Vec2{64, 64}, Vec2{64, 0}, Vec2{0, 0}}, Color{0, 0, 1, 0.5f});

    EXPECT_TRUE(PixelNear(PixelAt(32, 32), 0x000080ff, 3));
}

struct CornerCase {
    std::string name;
    Corners corners;
    std::array<std::uint32_t, 4> seen;  // at the output's top-left, top-right, bottom-left, bottom-right quadrants
};

class SpriteCornersTest : public HeadlessGraphicsTest, public ::testing::WithParamInterface<CornerCase> {};

// The 40 × 40 square the sprite is drawn onto.
constexpr Vec2 kTopLeft{10, 10}, kTopRight{50, 10}, kBottomRight{50, 50}, kBottomLeft{10, 50};

INSTANTIATE_TEST_SUITE_P(
    Orientations, SpriteCornersTest,
    ::testing::Values(CornerCase{"Upright", {kBottomLeft, kBottomRight, kTopRight, kTopLeft}, {kRed, kGreen, kBlue, kYellow}},
                      CornerCase{"MirroredSideways", {kBottomRight, kBottomLeft, kTopLeft, kTopRight},
                                 {kGreen, kRed, kYellow, kBlue}},
                      CornerCase{"UpsideDown", {kTopLeft, kTopRight, kBottomRight, kBottomLeft},
                                 {kBlue, kYellow, kRed, kGreen}},
                      CornerCase{"QuarterTurnCounterClockwise", {kBottomRight, kTopRight, kTopLeft, kBottomLeft},
                                 {kGreen, kYellow, kRed, kBlue}},
                      CornerCase{"QuarterTurnClockwise", {kTopLeft, kBottomLeft, kBottomRight, kTopRight},
                                 {kBlue, kRed, kYellow, kGreen}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(SpriteCornersTest, ImageFollowsItsCorners) {
    const SpriteRef sprite = SpriteOf("quadrants.svg", kQuadrantsSvg);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->SizeInPixels(), Vec2(20, 20));
    EXPECT_EQ(sprite->SizeInUnits(), Vec2(0.2f, 0.2f));

    G().Clear(Color::Black());
    G().DrawSprite(*sprite, GetParam().corners);

    const auto& seen = GetParam().seen;
    EXPECT_TRUE(PixelNear(PixelAt(20, 20), seen[0]));
    EXPECT_TRUE(PixelNear(PixelAt(40, 20), seen[1]));
    EXPECT_TRUE(PixelNear(PixelAt(20, 40), seen[2]));
    EXPECT_TRUE(PixelNear(PixelAt(40, 40), seen[3]));
    EXPECT_TRUE(PixelNear(PixelAt(5, 5), kBlack));
}

// SDL's software renderer draws two triangles that make an upright rectangle
// as a plain copy of the texture, which cannot run the texture down the
// rectangle: a tyre mark heading straight up the screen showed its tread
// turned across it.
TEST_F(GraphicsTest, ATextureRunningDownAnUprightQuadIsDrawnTurned) {
    const SpriteRef sprite = SpriteOf("halves.svg", kHalvesSvg);
    ASSERT_NE(sprite->texture, nullptr);
    const Color white = Color::White();
    // u from the top (0) to the bottom (1), v across; the two triangles share the top-left to bottom-right side.
    const std::array<Vertex, 4> quad{{{{20, 50}, white, {1, 0}},
                                      {{40, 50}, white, {1, 1}},
                                      {{20, 10}, white, {0, 0}},
                                      {{40, 10}, white, {0, 1}}}};
    const std::array<int, 6> indices{0, 1, 2, 1, 3, 2};
    G().Clear(Color::Black());
    G().DrawGeometry(sprite->texture.get(), quad, indices);

    for (const float x : {22.0f, 38.0f}) {
        EXPECT_TRUE(PixelNear(PixelAt(x, 20), kRed)) << x;
        EXPECT_TRUE(PixelNear(PixelAt(x, 40), kGreen)) << x;
    }
}

// The software renderer copies an image turned by quarter turns or mirrored
// from a turned copy made once; a longer image turned fills the turned box,
// and a copy made for a smaller raster is made again with the new one.
TEST_F(GraphicsTest, AnImageTurnedAQuarterFillsItsTurnedBoxAtEverySize) {
    const SpriteRef sprite = SpriteOf("halves.svg", kHalvesSvg);
    ASSERT_NE(sprite->texture, nullptr);
    // Turned clockwise: the image's top-left corner at the box's top-right, its left half on top.
    const auto turnedInto = [](Vec2 topLeft, Vec2 size) {
        const Vec2 bottomRight = topLeft + size;
        return Corners{topLeft, Vec2{topLeft.x, bottomRight.y}, bottomRight, Vec2{bottomRight.x, topLeft.y}};
    };
    for (int frame = 0; frame < 2; ++frame) {
        G().Clear(Color::Black());
        G().DrawSprite(*sprite, turnedInto({10, 10}, {10, 20}));
        EXPECT_TRUE(PixelNear(PixelAt(15, 12), kRed)) << frame;
        EXPECT_TRUE(PixelNear(PixelAt(15, 28), kGreen)) << frame;
        EXPECT_TRUE(PixelNear(PixelAt(22, 15), kBlack)) << frame;
    }
    G().Clear(Color::Black());
    G().DrawSprite(*sprite, turnedInto({10, 10}, {20, 40}));
    EXPECT_TRUE(PixelNear(PixelAt(28, 12), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(28, 48), kGreen));
    EXPECT_TRUE(PixelNear(PixelAt(12, 45), kGreen));
}

// A UI image's quads go as copies on the software renderer: each shows its
// own region, in the mesh's order, with triangles between them kept.
TEST_F(GraphicsTest, AMeshOfQuadsShowsEachRegionInItsPlace) {
    const SpriteRef sprite = SpriteOf("quadrants.svg", kQuadrantsSvg);
    ASSERT_NE(sprite->texture, nullptr);
    const Color white = Color::White();
    // Lower-left, upper-left, upper-right, lower-right (y down), as a UI mesh lays a quad.
    const auto quad = [&](float x, float y, RectF uv) {
        return std::array<Vertex, 4>{{{{x, y + 20}, white, {uv.x, uv.y + uv.h}},
                                      {{x, y}, white, {uv.x, uv.y}},
                                      {{x + 20, y}, white, {uv.x + uv.w, uv.y}},
                                      {{x + 20, y + 20}, white, {uv.x + uv.w, uv.y + uv.h}}}};
    };
    std::vector<Vertex> vertices;
    for (const auto& q : {quad(0, 0, {0, 0, 1, 1}), quad(30, 0, {0.5f, 0.5f, 0.5f, 0.5f})}) {
        vertices.insert(vertices.end(), q.begin(), q.end());
    }
    // The second quad's region, then a triangle over it in plain red.
    vertices.push_back({{30, 0}, white, {0, 0}});
    vertices.push_back({{50, 0}, white, {0, 0}});
    vertices.push_back({{30, 20}, white, {0, 0}});
    const std::vector<int> indices{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10};
    G().Clear(Color::Black());
    G().DrawGeometry(sprite->texture.get(), vertices, indices);

    EXPECT_TRUE(PixelNear(PixelAt(5, 5), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(15, 5), kGreen));
    EXPECT_TRUE(PixelNear(PixelAt(5, 15), kBlue));
    EXPECT_TRUE(PixelNear(PixelAt(15, 15), kYellow));
    EXPECT_TRUE(PixelNear(PixelAt(46, 16), kYellow)) << "the region of the bottom-right quarter, stretched";
    EXPECT_TRUE(PixelNear(PixelAt(33, 3), kRed)) << "the triangle after it, drawn over it";
}

// A plain UI panel is filled, blending as its triangles did, over exactly the
// pixels they covered.
TEST_F(GraphicsTest, APlainHalfSeeThroughPanelBlendsOverItsPixelsOnly) {
    const Color halfRed{1, 0, 0, 0.5f};
    const std::array<Vertex, 4> panel{{{{10.4f, 40}, halfRed, {}},
                                       {{10.4f, 20.6f}, halfRed, {}},
                                       {{30, 20.6f}, halfRed, {}},
                                       {{30, 40}, halfRed, {}}}};
    const std::array<int, 6> indices{0, 1, 2, 2, 3, 0};
    G().Clear(Color::White());
    G().DrawGeometry(nullptr, panel, indices);

    EXPECT_TRUE(PixelNear(PixelAt(20, 30), 0xff8080ff, 3));
    EXPECT_TRUE(PixelNear(PixelAt(10, 30), 0xff8080ff, 3)) << "its centre, 10.5, is inside";
    EXPECT_TRUE(PixelNear(PixelAt(9, 30), kWhite));
    EXPECT_TRUE(PixelNear(PixelAt(20, 20), kWhite)) << "above it";
    EXPECT_TRUE(PixelNear(PixelAt(29, 39), 0xff8080ff, 3));
    EXPECT_TRUE(PixelNear(PixelAt(30, 39), kWhite));
}

// SDL's software renderer overflowed (drawing garbage, or crashing) on big
// textured triangles: a back turn's loop half off a phone-sized screen. What
// shows is the texture's part that lies on the target, upright or turned.
TEST_F(GraphicsTest, ABigImagePartlyOffTheTargetShowsItsVisiblePart) {
    constexpr int kWidth = 720, kHeight = 1600;
    // 1100 × 1100: red left half, blue right half.
    WriteAsset("halves.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="1100" height="1100">)"
               R"(<rect x="0" y="0" width="550" height="1100" fill="#ff0000"/>)"
               R"(<rect x="550" y="0" width="550" height="1100" fill="#0000ff"/>)"
               R"(</svg>)");
    const auto phone = Graphics::CreateHeadless(kWidth, kHeight);
    const SpriteRef sprite = phone->LoadSprite("halves.svg");
    ASSERT_NE(sprite->texture, nullptr);
    auto pixelAt = [&](float x, float y) { return phone->ReadPixels({x, y, 1, 1}).at(0); };

    // 885 units wide from x = -183: the halves meet at x = 259.5.
    const float left = -183, right = 702, top = 431, bottom = 1316;
    phone->Clear(Color::Black());
    phone->DrawSprite(*sprite, {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}});
    EXPECT_TRUE(PixelNear(pixelAt(0, 800), kRed));
    EXPECT_TRUE(PixelNear(pixelAt(250, 800), kRed));
    EXPECT_TRUE(PixelNear(pixelAt(270, 800), kBlue));
    EXPECT_TRUE(PixelNear(pixelAt(700, 800), kBlue));
    EXPECT_TRUE(PixelNear(pixelAt(300, 400), kBlack));

    // Mirrored, and reaching past the far edges too.
    phone->Clear(Color::Black());
    phone->DrawSprite(*sprite, {Vec2{900, 1700}, Vec2{-300, 1700}, Vec2{-300, -100}, Vec2{900, -100}});
    EXPECT_TRUE(PixelNear(pixelAt(10, 10), kBlue));
    EXPECT_TRUE(PixelNear(pixelAt(710, 1590), kRed));

    // Turned a little: the halves still meet where they should.
    phone->Clear(Color::Black());
    const Vec2 centre{260, 870};
    auto turned = [&](Vec2 offset) { return centre + Vec2{offset.x * 0.996f - offset.y * 0.087f, offset.x * 0.087f + offset.y * 0.996f}; };
    phone->DrawSprite(*sprite, {turned({-442, 442}), turned({442, 442}), turned({442, -442}), turned({-442, -442})});
    EXPECT_TRUE(PixelNear(pixelAt(200, 870), kRed));
    EXPECT_TRUE(PixelNear(pixelAt(320, 870), kBlue));

    // Wholly off the target: nothing drawn.
    phone->Clear(Color::Black());
    phone->DrawSprite(*sprite, {Vec2{-900, 100}, Vec2{-10, 100}, Vec2{-10, 0}, Vec2{-900, 0}});
    EXPECT_TRUE(PixelNear(pixelAt(0, 50), kBlack));
}

// SDL's offscreen driver opens windows too (drawn by OpenGL through EGL where
// the machine has it), so the window's device can be checked without a display.
TEST_F(GraphicsTest, AWindowDrawsAsTheHeadlessDeviceDoes) {
    const auto window = Graphics::CreateWindow("test", 40, 40);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->OutputWidth(), 40);
    EXPECT_EQ(window->OutputHeight(), 40);
    WriteAsset("quadrants.svg", kQuadrantsSvg);
    const SpriteRef sprite = window->LoadSprite("quadrants.svg");
    EXPECT_NE(sprite, LoadSprite("quadrants.svg"));  // each device has textures of its own

    window->Clear(Color::Black());
    // A quarter turn clockwise, drawn onto the window's whole output.
    window->DrawSprite(*sprite, {Vec2{0, 0}, Vec2{0, 40}, Vec2{40, 40}, Vec2{40, 0}});
    auto pixelAt = [&](float x, float y) { return window->ReadPixels({x, y, 1, 1}).at(0); };
    EXPECT_TRUE(PixelNear(pixelAt(10, 10), kBlue));
    EXPECT_TRUE(PixelNear(pixelAt(30, 10), kRed));
    EXPECT_TRUE(PixelNear(pixelAt(10, 30), kYellow));
    EXPECT_TRUE(PixelNear(pixelAt(30, 30), kGreen));
    window->Present();
}

TEST_F(GraphicsTest, NestedClipsNarrowAndPopBack) {
    auto fillAll = [&] {
        G().Clear(Color::Black());
        G().FillRect({0, 0, kSize, kSize}, Color::White());
    };
    G().PushClip({0, 0, 32, kSize});
    G().PushClip({16, 8, 32, 40});
    fillAll();
    EXPECT_TRUE(PixelNear(PixelAt(20, 20), kWhite));
    EXPECT_TRUE(PixelNear(PixelAt(10, 20), kBlack));  // outside the inner clip
    EXPECT_TRUE(PixelNear(PixelAt(40, 20), kBlack));  // outside the outer clip
    EXPECT_TRUE(PixelNear(PixelAt(20, 4), kBlack));

    G().PopClip();
    fillAll();
    EXPECT_TRUE(PixelNear(PixelAt(10, 20), kWhite));
    EXPECT_TRUE(PixelNear(PixelAt(40, 20), kBlack));

    G().PopClip();
    fillAll();
    EXPECT_TRUE(PixelNear(PixelAt(40, 20), kWhite));
}

TEST_F(GraphicsTest, ClipsThatDontMeetShowNothing) {
    G().PushClip({0, 0, 10, 10});
    G().PushClip({20, 20, 10, 10});
    G().Clear(Color::Black());
    G().FillRect({0, 0, kSize, kSize}, Color::White());
    G().PopClip();
    G().PopClip();
    for (std::uint32_t pixel : G().ReadPixels()) ASSERT_TRUE(PixelNear(pixel, kBlack));
}

TEST_F(GraphicsTest, RenderTargetIsDrawnToAndReadBackThenShown) {
    const auto target = G().CreateRenderTarget(16, 8);
    ASSERT_NE(target, nullptr);
    G().SetRenderTarget(target.get());
    EXPECT_EQ(G().TargetSize(), Vec2(16, 8));
    EXPECT_EQ(G().OutputWidth(), kSize);
    G().Clear(Color{0, 1, 0});
    const std::vector<std::uint32_t> pixels = G().ReadPixels();
    ASSERT_EQ(pixels.size(), 16u * 8u);
    for (std::uint32_t pixel : pixels) ASSERT_TRUE(PixelNear(pixel, kGreen));
    EXPECT_EQ(G().ReadPixels({-4, -4, 8, 8}).size(), 16u);  // cut to the target: 4 × 4

    G().SetRenderTarget(nullptr);
    G().Clear(Color::Black());
    G().DrawTexture(*target, RectF{32, 32, 16, 8});
    EXPECT_TRUE(PixelNear(PixelAt(40, 36), kGreen));
    EXPECT_TRUE(PixelNear(PixelAt(40, 20), kBlack));
}

// The middle row of a blurred copy, read back at its own size.
std::vector<std::uint32_t> MiddleRow(Graphics& g, const Texture& blurred) {
    const auto canvas = g.CreateRenderTarget(blurred.Width(), blurred.Height());
    g.SetRenderTarget(canvas.get());
    g.Clear(Color::Clear());
    g.DrawTexture(blurred, RectF{0, 0, static_cast<float>(blurred.Width()), static_cast<float>(blurred.Height())});
    auto row = g.ReadPixels({0, static_cast<float>(blurred.Height() / 2), static_cast<float>(blurred.Width()), 1});
    g.SetRenderTarget(nullptr);
    return row;
}

int Red(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }

void ExpectSoftEdgeFromBlackToWhite(const std::vector<std::uint32_t>& row) {
    ASSERT_FALSE(row.empty());
    EXPECT_LT(Red(row.front()), 16);
    EXPECT_GT(Red(row.back()), 240);
    int greys = 0;
    for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_GE(Red(row[i]), Red(row[i - 1])) << "at " << i;
        if (Red(row[i]) > 16 && Red(row[i]) < 240) ++greys;
    }
    EXPECT_GE(greys, 2) << "the edge should fade over several pixels";
}

TEST_F(GraphicsTest, BlurredCopyOfTheOutputIsSmallerAndSoft) {
    G().Clear(Color::Black());
    G().FillRect({32, 0, 32, kSize}, Color::White());
    const auto blurred = G().DownscaledBlur(nullptr, 4, 2);
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(blurred->Width(), 16);
    EXPECT_EQ(blurred->Height(), 16);
    ExpectSoftEdgeFromBlackToWhite(MiddleRow(G(), *blurred));
    EXPECT_EQ(G().RenderTarget(), nullptr);
    EXPECT_TRUE(PixelNear(PixelAt(10, 10), kBlack));  // the frame itself is untouched
}

TEST_F(GraphicsTest, BlurredCopyOfATextureKeepsTheTargetDrawnTo) {
    const auto source = G().CreateRenderTarget(32, 32);
    const auto elsewhere = G().CreateRenderTarget(8, 8);
    G().SetRenderTarget(source.get());
    G().Clear(Color::Black());
    G().FillRect({16, 0, 16, 32}, Color::White());
    G().SetRenderTarget(elsewhere.get());

    const auto blurred = G().DownscaledBlur(source.get(), 2, 2);
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(G().RenderTarget(), elsewhere.get());
    EXPECT_EQ(blurred->Width(), 16);
    ExpectSoftEdgeFromBlackToWhite(MiddleRow(G(), *blurred));
}

TEST_F(GraphicsTest, ScreenshotIsAPngOfTheOutput) {
    G().Clear(Color::Black());
    G().FillRect({0, 0, 32, kSize}, Color{1, 0, 0});
    const auto target = G().CreateRenderTarget(4, 4);
    G().SetRenderTarget(target.get());  // the output is saved whatever is bound
    ASSERT_TRUE(G().SavePng(AssetsFolder() / "shot.png"));
    EXPECT_EQ(G().RenderTarget(), target.get());
    G().SetRenderTarget(nullptr);

    const SpriteRef shot = LoadSprite("shot.png");
    EXPECT_EQ(shot->SizeInPixels(), Vec2(kSize, kSize));
    G().Clear(Color::White());
    G().DrawTexture(*shot->texture, RectF{0, 0, kSize, kSize});
    EXPECT_TRUE(PixelNear(PixelAt(10, 30), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(50, 30), kBlack));
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(GraphicsTest, ScreenshotIntoAMissingFolderFailsAndSaysSo) {
    EXPECT_FALSE(G().SavePng(AssetsFolder() / "no" / "such" / "folder" / "shot.png"));
    EXPECT_EQ(errors_.Lines().size(), 1u);
}

// The tint of a sprite drawn as a copy is held by its texture, which every
// copy of the texture shares: a tinted copy fades, the untinted one after it does not.
TEST_F(GraphicsTest, EachCopyOfASpriteHasItsOwnTint) {
    const SpriteRef sprite = SpriteOf("quadrants.svg", kQuadrantsSvg);
    ASSERT_NE(sprite->texture, nullptr);
    const Corners upright{kBottomLeft, kBottomRight, kTopRight, kTopLeft};
    G().Clear(Color::Black());
    G().DrawSprite(*sprite, upright, Color{1, 1, 1, 0.5f});
    EXPECT_TRUE(PixelNear(PixelAt(20, 20), 0x800000ff, 3)) << "half the red over black";

    G().Clear(Color::Black());
    G().DrawSprite(*sprite, upright);
    EXPECT_TRUE(PixelNear(PixelAt(20, 20), kRed));
}

struct TurnedRectCase {
    std::string name;
    Corners corners;
    std::optional<TurnedRect> rect;
};

class TurnedRectTest : public ::testing::TestWithParam<TurnedRectCase> {};

// A 30-degree turn clockwise on screen of the 40 × 20 rectangle round (30, 30).
Corners TurnedBy30() {
    const float c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    const auto at = [&](float x, float y) { return Vec2{30 + x * c - y * s, 30 + x * s + y * c}; };
    return {at(-20, 10), at(20, 10), at(20, -10), at(-20, -10)};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TurnedRectTest,
    ::testing::Values(
        TurnedRectCase{"Upright", {Vec2{10, 40}, Vec2{50, 40}, Vec2{50, 20}, Vec2{10, 20}}, TurnedRect{{30, 30}, {40, 20}, 0, false}},
        TurnedRectCase{"MirroredSideways", {Vec2{50, 40}, Vec2{10, 40}, Vec2{10, 20}, Vec2{50, 20}},
                       TurnedRect{{30, 30}, {40, 20}, 0, true}},
        TurnedRectCase{"UpsideDown", {Vec2{10, 20}, Vec2{50, 20}, Vec2{50, 40}, Vec2{10, 40}},
                       TurnedRect{{30, 30}, {40, 20}, 180, true}},
        TurnedRectCase{"QuarterTurnClockwise", {Vec2{20, 10}, Vec2{20, 50}, Vec2{40, 50}, Vec2{40, 10}},
                       TurnedRect{{30, 30}, {40, 20}, 90, false}},
        TurnedRectCase{"TurnedBy30", TurnedBy30(), TurnedRect{{30, 30}, {40, 20}, 30, false}},
        TurnedRectCase{"Sheared", {Vec2{10, 40}, Vec2{50, 40}, Vec2{55, 20}, Vec2{15, 20}}, std::nullopt},
        TurnedRectCase{"NotClosed", {Vec2{10, 40}, Vec2{50, 40}, Vec2{52, 20}, Vec2{10, 20}}, std::nullopt},
        TurnedRectCase{"Collapsed", {Vec2{10, 40}, Vec2{50, 40}, Vec2{50, 40}, Vec2{10, 40}}, std::nullopt}),
    [](const auto& testCase) { return testCase.param.name; });

// Four corners that make a rectangle are drawn as one copy: its centre,
// size, turn and mirroring; any other shape is left to the triangles.
TEST_P(TurnedRectTest, FindsTheRectangleTheCornersMake) {
    const std::optional<TurnedRect> found = TurnedRectOf(GetParam().corners);
    const std::optional<TurnedRect>& expected = GetParam().rect;
    ASSERT_EQ(found.has_value(), expected.has_value());
    if (!expected) return;
    EXPECT_NEAR(found->centre.x, expected->centre.x, 1e-3);
    EXPECT_NEAR(found->centre.y, expected->centre.y, 1e-3);
    EXPECT_NEAR(found->size.x, expected->size.x, 1e-3);
    EXPECT_NEAR(found->size.y, expected->size.y, 1e-3);
    EXPECT_NEAR(std::remainder(found->degrees - expected->degrees, 360.0), 0, 1e-3);
    EXPECT_EQ(found->mirrored, expected->mirrored);
}

TEST(RectF, IntersectionIsTheOverlapOrEmpty) {
    EXPECT_EQ((RectF{0, 0, 10, 10}.Intersection({5, 2, 10, 4})), (RectF{5, 2, 5, 4}));
    EXPECT_EQ((RectF{0, 0, 10, 10}.Intersection({20, 0, 5, 5})).w, 0);
    EXPECT_TRUE((RectF{0, 0, 10, 10}.Contains({0, 9.5f})));
    EXPECT_FALSE((RectF{0, 0, 10, 10}.Contains({10, 5})));
}

}  // namespace
}  // namespace rt::testing
