// A trail's strip: where its texture lands along and across it, and its colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/trail_strip.hpp"

namespace rt {
namespace {

constexpr Affine2 kWorldIsTarget{};

/// Points along the x axis at these distances from where the trail began, all new.
std::vector<TrailPathPoint> StraightPath(std::vector<double> distances, double startsAt = 0) {
    std::vector<TrailPathPoint> path;
    for (double distance : distances) {
        path.push_back({{static_cast<float>(distance - startsAt), 0}, 0, distance});
    }
    return path;
}

// The u and x of a quad's two ends, as the strip lays them.
struct QuadAlong {
    float olderX, olderU, newerX, newerU;
};

std::vector<QuadAlong> QuadsOf(const TrailStrip& strip) {
    std::vector<QuadAlong> quads;
    const auto vertices = strip.Vertices();
    for (std::size_t first = 0; first + 3 < vertices.size(); first += 4) {
        quads.push_back({vertices[first].position.x, vertices[first].uv.x, vertices[first + 2].position.x,
                         vertices[first + 2].uv.x});
    }
    return quads;
}

void ExpectQuads(const TrailStrip& strip, const std::vector<QuadAlong>& expected) {
    const std::vector<QuadAlong> quads = QuadsOf(strip);
    ASSERT_EQ(quads.size(), expected.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE("quad " + std::to_string(i));
        EXPECT_NEAR(quads[i].olderX, expected[i].olderX, 1e-5f);
        EXPECT_NEAR(quads[i].olderU, expected[i].olderU, 1e-5f);
        EXPECT_NEAR(quads[i].newerX, expected[i].newerX, 1e-5f);
        EXPECT_NEAR(quads[i].newerU, expected[i].newerU, 1e-5f);
    }
}

TrailLook Tiled(float tileLength) {
    TrailLook look;
    look.textureMode = TrailTextureMode::Tile;
    look.tileLength = tileLength;
    return look;
}

struct TileCase {
    std::string name;
    std::vector<double> distances;
    double startsAt;  // the distance drawn at x = 0
    std::vector<QuadAlong> quads;
};

class TrailTilingTest : public ::testing::TestWithParam<TileCase> {};

INSTANTIATE_TEST_SUITE_P(
    Paths, TrailTilingTest,
    ::testing::Values(
        // Tiles of 0.5: the second point is 0.6 tiles in, and a tile ends inside each of the last two steps.
        TileCase{"ATileRunsOnAcrossPoints", {0, 0.3, 0.9, 1.2}, 0,
                 {{0, 0, 0.3f, 0.6f}, {0.3f, 0.6f, 0.5f, 1}, {0.5f, 0, 0.9f, 0.8f}, {0.9f, 0.8f, 1, 1}, {1, 0, 1.2f, 0.4f}}},
        // The same road once the two oldest points have aged out: every place keeps its u.
        TileCase{"APlaceKeepsItsUAsTheTailAgesOut", {0.9, 1.2}, 0, {{0.9f, 0.8f, 1, 1}, {1, 0, 1.2f, 0.4f}}},
        TileCase{"AStepOverManyTilesEndsEachOne", {0.25, 1.75}, 0,
                 {{0.25f, 0.5f, 0.5f, 1}, {0.5f, 0, 1, 1}, {1, 0, 1.5f, 1}, {1.5f, 0, 1.75f, 0.5f}}},
        TileCase{"APointOnATileEndStartsTheNext", {0.5, 1, 1.25}, 0, {{0.5f, 0, 1, 1}, {1, 0, 1.25f, 0.5f}}},
        // Far down a long run the u is as exact as at its start.
        TileCase{"FarDownALongRun", {1000000.1, 1000000.35}, 1000000, {{0.1f, 0.2f, 0.35f, 0.7f}}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(TrailTilingTest, UFollowsTheDistanceGoneAndStartsAgainWhereATileEnds) {
    TrailStrip strip;
    strip.Build(StraightPath(GetParam().distances, GetParam().startsAt), Tiled(0.5f), Color::White(), kWorldIsTarget);
    ExpectQuads(strip, GetParam().quads);
}

TEST(TrailStripTest, StretchedUGoesOnceFromTheOldestPointToTheNewestByDistance) {
    TrailStrip strip;
    strip.Build(StraightPath({3, 3.1, 4}, 3), TrailLook{}, Color::White(), kWorldIsTarget);
    ExpectQuads(strip, {{0, 0, 0.1f, 0.1f}, {0.1f, 0.1f, 1, 1}});
}

TEST(TrailStripTest, VGoesAcrossAndBothLandInTheSpritesPartOfItsTexture) {
    TrailStrip strip;
    const RectF rightHalf{0.5f, 0.25f, 0.5f, 0.5f};
    strip.Build(StraightPath({0, 1}), TrailLook{}, Color::White(), kWorldIsTarget, rightHalf);
    const auto v = strip.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].uv, Vec2(0.5f, 0.25f));  // the older end's left edge
    EXPECT_EQ(v[1].uv, Vec2(0.5f, 0.75f));  // its right edge
    EXPECT_EQ(v[3].uv, Vec2(1, 0.75f));
    EXPECT_GT(v[0].position.y, v[1].position.y) << "left of the way the trail went";
}

TEST(TrailStripTest, ColoursGoFromStartToEndWithAgeTimesTheTintAlsoWhereATileEnds) {
    TrailLook look = Tiled(1);
    look.lifetime = 2;
    look.startColor = {1, 0, 0, 1};
    look.endColor = {0, 0, 1, 0};
    std::vector<TrailPathPoint> path{{{0, 0}, 2, 0}, {{2, 0}, 0, 2}};  // a tile ends halfway, at age 1
    TrailStrip strip;
    strip.Build(path, look, Color{1, 1, 1, 0.5f}, kWorldIsTarget);
    const auto v = strip.Vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, Color(0, 0, 1, 0));              // the oldest: the end colour
    EXPECT_EQ(v[2].color, Color(0.5f, 0, 0.5f, 0.25f));    // the tile's end: halfway, times the tint
    EXPECT_EQ(v[4].color, v[2].color);                     // the next tile starts as the last one ended
    EXPECT_EQ(v[6].color, Color(1, 0, 0, 0.5f));           // the newest: the start colour
}

TEST(TrailStripTest, FewerThanTwoPointsMakeNoStrip) {
    TrailStrip strip;
    strip.Build(StraightPath({0, 1}), TrailLook{}, Color::White(), kWorldIsTarget);
    strip.Build(StraightPath({5}), Tiled(0.5f), Color::White(), kWorldIsTarget);
    EXPECT_TRUE(strip.Vertices().empty());
    EXPECT_TRUE(strip.Indices().empty());
}

}  // namespace
}  // namespace rt
