// Trails: points recorded as the object moves, aged out on game time, drawn as a ribbon.
#include "render_world_fixture.hpp"

#include <string>

#include "platform/render/trail_renderer.hpp"

namespace rt::testing {
namespace {

// Frames of an eighth of a second add up exactly, so ages land on frames.
constexpr float kFrame = 0.125f;

class TrailTest : public ::testing::Test {
protected:
    TrailTest() {
        Graphics::SetCurrent(nullptr);
        world_.SetHeadlessFrameSeconds(kFrame);
        trail_.SetLifetime(1);
        trail_.SetMinVertexDistance(0.5f);
    }

    /// Moves the object by `step` before each of `frames` frames.
    void MoveFor(int frames, Vec2 step) {
        for (int i = 0; i < frames; ++i) {
            wheel_.Translate(step);
            world_.RunFrames(1);
        }
    }

    World world_;
    Object& wheel_ = world_.CreateObject("wheel");
    TrailRenderer& trail_ = wheel_.AddComponent<TrailRenderer>();
};

TEST_F(TrailTest, RecordsAPointEachTimeTheObjectHasMovedTheMinimumDistance) {
    trail_.SetLifetime(10);
    world_.RunFrames(1);
    ASSERT_EQ(trail_.PointCount(), 1u);
    MoveFor(8, {0.25f, 0});
    ASSERT_EQ(trail_.PointCount(), 5u);
    for (std::size_t i = 0; i < trail_.PointCount(); ++i) {
        EXPECT_EQ(trail_.PointAt(i).position, Vec2(0.5f * static_cast<float>(i), 0));
    }
}

TEST_F(TrailTest, EachPointLastsItsLifetimeOfGameTime) {
    MoveFor(4, {0.5f, 0});  // a point on each of four frames
    trail_.SetEmitting(false);
    MoveFor(4, {0.5f, 0});
    EXPECT_EQ(trail_.PointCount(), 4u);  // the oldest is 7/8 s old
    MoveFor(1, {0.5f, 0});
    EXPECT_EQ(trail_.PointCount(), 3u);
    MoveFor(3, {0.5f, 0});
    EXPECT_EQ(trail_.PointCount(), 0u);
}

TEST_F(TrailTest, SlowedGameTimeAgesPointsSlower) {
    MoveFor(1, {});
    trail_.SetEmitting(false);
    world_.Time().SetTimeScale(0.5f);
    world_.RunFrames(14);  // 7/8 s of game time since the point
    EXPECT_EQ(trail_.PointCount(), 1u);
    world_.RunFrames(2);
    EXPECT_EQ(trail_.PointCount(), 0u);

    trail_.SetEmitting(true);
    world_.RunFrames(1);
    world_.Time().SetTimeScale(0);
    world_.RunFrames(100);
    EXPECT_EQ(trail_.PointCount(), 1u);
}

TEST_F(TrailTest, ClearForgetsEveryPointAndStartsAfreshWhereTheObjectIs) {
    MoveFor(6, {0.5f, 0});
    ASSERT_EQ(trail_.PointCount(), 6u);
    trail_.Clear();
    EXPECT_EQ(trail_.PointCount(), 0u);

    wheel_.SetPosition({-20, 7, 0});  // a pooled trail moved to another car
    world_.RunFrames(1);
    ASSERT_EQ(trail_.PointCount(), 1u);
    EXPECT_EQ(trail_.PointAt(0).position, Vec2(-20, 7));
}

TEST_F(TrailTest, NotEmittingOrDisabledRecordsNothing) {
    trail_.SetEmitting(false);
    MoveFor(4, {1, 0});
    EXPECT_EQ(trail_.PointCount(), 0u);

    trail_.SetEmitting(true);
    trail_.SetEnabled(false);
    MoveFor(4, {1, 0});
    EXPECT_EQ(trail_.PointCount(), 0u);
}

TEST_F(TrailTest, PointsKeepTheirOrderWhileOldOnesDropAndTheStoreGrows) {
    MoveFor(20, {0.5f, 0});  // the oldest drop off the front as new ones come
    ASSERT_EQ(trail_.PointCount(), 8u);
    trail_.SetLifetime(10);
    MoveFor(20, {0.5f, 0});  // more than the store first held
    ASSERT_EQ(trail_.PointCount(), 28u);
    for (std::size_t i = 1; i < trail_.PointCount(); ++i) {
        EXPECT_FLOAT_EQ(trail_.PointAt(i).position.x - trail_.PointAt(i - 1).position.x, 0.5f);
    }
    EXPECT_FLOAT_EQ(trail_.PointAt(trail_.PointCount() - 1).position.x, 20);
}

// ---- drawing ---------------------------------------------------------------

class TrailDrawingTest : public RenderWorldTest {
protected:
    TrailDrawingTest() { world_.SetHeadlessFrameSeconds(kFrame); }
};

TEST_F(TrailDrawingTest, ARibbonNarrowsAndFadesFromTheObjectToItsTail) {
    Object& wheel = world_.CreateObject("wheel");
    wheel.SetLocalPosition({-0.2f, 0, 0});
    TrailRenderer& trail = wheel.AddComponent<TrailRenderer>();
    trail.SetLifetime(1);
    trail.SetMinVertexDistance(0.05f);
    trail.SetStartWidth(0.2f);
    trail.SetEndWidth(0);
    trail.SetStartColor({1, 0, 0});
    trail.SetEndColor({0, 0, 1});
    for (int i = 0; i < 4; ++i) {
        DrawFrame();
        wheel.Translate({0.1f, 0, 0});
    }
    DrawFrame();  // points from x -0.2 (half a second old) to 0.2 (new)

    const std::uint32_t head = PixelAtWorld({0.17f, 0}), tail = PixelAtWorld({-0.17f, 0});
    EXPECT_GT(head >> 24, tail >> 24);                  // redder at the head
    EXPECT_LT((head >> 8) & 0xff, (tail >> 8) & 0xff);  // bluer at the tail
    EXPECT_FALSE(PixelNear(PixelAtWorld({0.17f, 0.08f}), kBlack));  // wide at the head
    EXPECT_TRUE(PixelNear(PixelAtWorld({-0.17f, 0.08f}), kBlack));  // narrow at the tail
    EXPECT_TRUE(PixelNear(PixelAtWorld({-0.25f, 0}), kBlack));      // nothing behind the oldest point
}

// ---- textured -------------------------------------------------------------

// 20 × 10, u across its width: red then green; a tile is 0.2 units of the way.
constexpr std::string_view kRedThenGreenSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
    R"(<rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#00ff00"/></svg>)";
// 20 × 10: white, then nothing.
constexpr std::string_view kWhiteThenClearSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="10" height="10" fill="#ffffff"/></svg>)";
constexpr float kTile = 0.2f;
constexpr float kStep = 0.05f;  // a wheel's move per frame

class TexturedTrailTest : public TrailDrawingTest {
protected:
    /// A trail 0.2 wide tiling `svg` every kTile, on a wheel at `start`.
    void AddTrail(std::string_view svg, Vec2 start) {
        WriteAsset("tread.svg", svg);
        wheel_.SetLocalPosition({start, 0});
        trail_.SetMinVertexDistance(kStep);
        trail_.SetStartWidth(0.2f);
        trail_.SetEndWidth(0.2f);
        trail_.SetTexture(LoadSprite("tread.svg"));
        trail_.SetTextureMode(TrailTextureMode::Tile);
        trail_.SetTileLength(kTile);
    }
    /// Draws a frame, then moves on by kStep, `frames` times, and draws once more.
    void Drive(Vec2 direction, int frames) {
        for (int i = 0; i < frames; ++i) {
            DrawFrame();
            wheel_.Translate(direction * kStep);
        }
        DrawFrame();
    }

    Object& wheel_ = world_.CreateObject("wheel");
    TrailRenderer& trail_ = wheel_.AddComponent<TrailRenderer>();
};

struct HeadingCase {
    std::string name;
    Vec2 direction;
};

class TreadHeadingTest : public TexturedTrailTest, public ::testing::WithParamInterface<HeadingCase> {};

INSTANTIATE_TEST_SUITE_P(Headings, TreadHeadingTest,
                         ::testing::Values(HeadingCase{"Right", {1, 0}}, HeadingCase{"Up", {0, 1}},
                                           HeadingCase{"Left", {-1, 0}}, HeadingCase{"Down", {0, -1}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_P(TreadHeadingTest, TheTreadRepeatsAlongTheWayTheWheelWentAndStaysOnTheRoad) {
    const Vec2 direction = GetParam().direction;
    const Vec2 start = direction * -0.35f;
    AddTrail(kRedThenGreenSvg, start);
    trail_.SetLifetime(1.1f);
    Drive(direction, 14);  // 0.7 of the way: the head is half a tile into the fourth
    // The oldest points have aged out: a tread counted from the tail or the head would be half a tile off.
    ASSERT_NEAR(Distance(trail_.PointAt(0).position, start), 0.3f, 1e-4f);

    const auto seenAt = [&](float way) { return PixelAtWorld(start + direction * way); };
    EXPECT_TRUE(PixelNear(seenAt(0.35f), kGreen));
    EXPECT_TRUE(PixelNear(seenAt(0.45f), kRed));
    EXPECT_TRUE(PixelNear(seenAt(0.55f), kGreen));
    EXPECT_TRUE(PixelNear(seenAt(0.65f), kRed));
    EXPECT_TRUE(PixelNear(seenAt(0.25f), kBlack)) << "aged out";
}

TEST_F(TexturedTrailTest, TheColoursTintAndFadeTheTexture) {
    AddTrail(kWhiteThenClearSvg, {-0.3f, 0});
    trail_.SetLifetime(0.8f);
    trail_.SetStartColor({1, 0, 0, 1});
    trail_.SetEndColor({0, 0, 1, 1});
    trail_.SetColor({1, 1, 1, 0.5f});
    Drive({1, 0}, 6);  // from -0.3, the oldest point 0.75 s old, to 0; white where each tile starts

    const std::uint32_t head = PixelAtWorld({-0.025f, 0}), tail = PixelAtWorld({-0.275f, 0});
    EXPECT_NEAR(static_cast<int>(head >> 24), 0x7f, 0x10) << "red at the wheel, at half the tint's alpha";
    EXPECT_GT((tail >> 8) & 0xff, tail >> 24) << "blue towards the oldest point";
    EXPECT_TRUE(PixelNear(PixelAtWorld({-0.15f, 0}), kBlack)) << "the texture's clear half";

    trail_.SetStartColor({1, 0, 0, 0});  // faded out, as the wheel marks leave the road
    trail_.SetEndColor({0, 0, 1, 0});
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAtWorld({-0.025f, 0}), kBlack));
}

TEST_F(TexturedTrailTest, AMissingTextureIsLoggedOnceAndTheTrailDrawsInItsColour) {
    wheel_.SetLocalPosition({-0.3f, 0});
    trail_.SetMinVertexDistance(kStep);
    trail_.SetStartWidth(0.2f);
    trail_.SetEndWidth(0.2f);
    trail_.SetStartColor({0, 1, 0, 1});
    trail_.SetEndColor({0, 1, 0, 1});
    trail_.SetTexture(LoadSprite("treads/none.svg"));
    trail_.SetTextureMode(TrailTextureMode::Tile);
    Drive({1, 0}, 12);

    ASSERT_EQ(errors_.Lines().size(), 1u);
    EXPECT_NE(errors_.Lines().front().find("treads/none.svg"), std::string::npos) << errors_.Lines().front();
    for (const float x : {-0.25f, -0.05f, 0.15f}) EXPECT_TRUE(PixelNear(PixelAtWorld({x, 0}), kGreen)) << x;
}

}  // namespace
}  // namespace rt::testing
