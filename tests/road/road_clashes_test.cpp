// Where a laid-out road runs into itself, and where it only seems to: the
// joins between segments and a back turn's own crossing are no clash.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "road/road_clashes.hpp"
#include "road/segment_templates.hpp"

namespace {

struct ClashCase {
    const char* name;
    std::vector<int> road;
    float scale;
    /// The clashing pairs, from 0, as FindRoadClashes gives them.
    std::vector<std::pair<int, int>> overlapping;
};

std::ostream& operator<<(std::ostream& out, const ClashCase& clashCase) { return out << clashCase.name; }

class RoadClashes : public testing::TestWithParam<ClashCase> {};

TEST_P(RoadClashes, AreTheOverlapsOfTheLaidRoad) {
    const ClashCase& c = GetParam();
    const std::optional<RoadLayout> layout = LayOutRoad(c.road, c.scale);
    ASSERT_TRUE(layout);
    std::vector<std::pair<int, int>> found;
    for (const RoadClash& clash : FindRoadClashes(*layout, c.scale)) {
        EXPECT_TRUE(clash.overlaps) << clash.first << " and " << clash.second << " are " << clash.gap << " apart";
        found.emplace_back(clash.first, clash.second);
    }
    EXPECT_EQ(found, c.overlapping);
}

const ClashCase kClashCases[] = {
    {"EveryKindJoinedEndToEnd", {1, 1, 1, 1, 2, 1, 3, 1, 6, 4, 1, 1, 1, 5, 1, 1, 7}, 1, {}},
    // The exit crosses the entry on the other road level: the road is built so.
    {"BackTurnsCrossOnlyTheirOwnEntry", {1, 1, 1, 1, 9, 1, 1, 1, 8, 1, 1, 7}, 1, {}},
    {"BackTurnsAtTheSmallestScale", {1, 1, 1, 1, 9, 1, 1, 1, 8, 1, 1, 7}, 0.8f, {}},
    // A U-turn right after a back turn swings its far leg back across the loop.
    {"UTurnAcrossABackTurnsLoop", {1, 1, 1, 1, 9, 1, 4, 1, 7}, 1, {{4, 8}}},
    {"BackTurnIntoAUTurn", {1, 1, 1, 1, 9, 4, 1, 7}, 1, {{4, 6}, {4, 7}}},
    // The shipped level 24 before its mending: a straight and a half turn over a back turn's loop.
    {"StraightAndHalfTurnOverALoop",
     {1, 1, 1, 1, 9, 1, 1, 1, 8, 1, 1, 1, 3, 1, 4, 1, 1, 9, 1, 1, 1, 8, 1, 1, 1, 5, 1, 1, 6, 1, 2, 1, 2, 1, 5, 1, 1,
      8, 1, 1, 1, 3, 1, 1, 8, 1, 1, 1, 2, 1, 5, 1, 1, 7},
     1,
     {{21, 29}, {21, 30}}},
};

INSTANTIATE_TEST_SUITE_P(RoadLayout, RoadClashes, testing::ValuesIn(kClashCases),
                         [](const testing::TestParamInfo<ClashCase>& tested) { return std::string(tested.param.name); });

}  // namespace

namespace {

/// A lone straight and a copy of it moved by `offset`, as two far-apart segments.
RoadLayout StraightAndCopy(rt::Vec2 offset) {
    RoadLayout layout = *LayOutRoad({1}, 1);
    LaidBand copy = layout.bands.front();
    copy.segment = 9;
    for (rt::Vec2& corner : copy.pieces.front()) corner = corner + offset;
    copy.centreLine = std::pair{copy.centreLine->first + offset, copy.centreLine->second + offset};
    layout.bands.push_back(copy);
    return layout;
}

TEST(RoadClashes, ParallelStretchesNeedALaneBetweenThem) {
    const float width = road_geometry::kRoadWidth, length = road_geometry::kStraightLength;
    struct Case {
        const char* name;
        rt::Vec2 offset;
        std::optional<float> gap;
    };
    for (const Case& c : {Case{"half a lane apart", {width + 0.5f, 0}, 0.5f},
                          Case{"half a lane apart, half alongside", {width + 0.5f, length / 2}, 0.5f},
                          Case{"a lane and more apart", {width + kLeastParallelGap + 0.1f, 0}, std::nullopt},
                          Case{"close but one beyond the other", {width + 0.5f, length + 0.5f}, std::nullopt}}) {
        const std::vector<RoadClash> clashes = FindRoadClashes(StraightAndCopy(c.offset), 1);
        ASSERT_EQ(clashes.size(), c.gap ? 1u : 0u) << c.name;
        if (!c.gap) continue;
        EXPECT_FALSE(clashes.front().overlaps) << c.name;
        EXPECT_NEAR(clashes.front().gap, *c.gap, 1e-3f) << c.name;
        EXPECT_EQ(std::pair(clashes.front().first, clashes.front().second), std::pair(0, 9)) << c.name;
    }
}

}  // namespace
