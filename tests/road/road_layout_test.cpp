// The road the table check lays out is the road RoadCreator builds: every
// band of every segment stands where the built segment's transform puts it,
// on the road level the segment is on.
#include "race/race_layers.hpp"
#include "road/road_layout.hpp"
#include "road_world_fixture.hpp"

namespace road_test {
namespace {

using RoadLayoutTest = RoadWorldTest;

TEST_F(RoadLayoutTest, LaysEveryBandWhereTheCreatorBuildsItsSegment) {
    // All nine kinds appear, with back turns at indices 9, 11 and 13. The road thus goes up, down
    // and up again, and both levels are compared.
    const std::vector<int> codes{1, 2, 1, 3, 1, 4, 1, 5, 6, 8, 1, 9, 1, 8, 2, 7};
    for (const float scale : {0.8f, 1.0f, 1.2f}) {
        creator->GenerateRoads(LevelOf(codes, scale));
        const std::optional<RoadLayout> layout = LayOutRoad(codes, scale);
        ASSERT_TRUE(layout);
        EXPECT_FLOAT_EQ(layout->width, road_geometry::kRoadWidth * scale);
        std::vector<std::size_t> bandsSeen(codes.size(), 0);
        for (const LaidBand& band : layout->bands) {
            const RoadObject& road = Road(static_cast<std::size_t>(band.segment));
            const SegmentOutline outline = *OutlineOf(static_cast<RoadTypes>(codes[static_cast<std::size_t>(band.segment)]));
            // Bands are matched by their order within a segment: the second band seen for a
            // segment is held against the second in its outline. One band too many makes at()
            // throw, and one too few shows in the count after the loop.
            const SegmentBand& local = outline.bands.at(bandsSeen[static_cast<std::size_t>(band.segment)]++);
            EXPECT_EQ(band.leg, local.leg);
            ASSERT_EQ(band.pieces.size(), local.pieces.size());
            for (std::size_t p = 0; p < local.pieces.size(); ++p) {
                for (std::size_t c = 0; c < local.pieces[p].size(); ++c) {
                    const rt::Vec2 built = road.GetObject().TransformPoint(local.pieces[p][c]).xy();
                    EXPECT_TRUE(Near({built.x, built.y, 0}, {band.pieces[p][c].x, band.pieces[p][c].y, 0}))
                        << "segment " << band.segment << " at scale " << scale;
                }
            }
            const bool builtUpper = road.GetSortingLayerName() == race_layers::kOverRoad;
            const bool exitAfterChange = band.leg == SegmentLeg::BackTurnExitAfter;
            // The exit leg past the change of level lies opposite to its segment: on a lower back
            // turn builtUpper is false and exitAfterChange true, so the band must be upper. Other
            // bands share their segment's level.
            EXPECT_EQ(band.upper, builtUpper != exitAfterChange) << "segment " << band.segment;
        }
        for (std::size_t segment = 0; segment < codes.size(); ++segment) {
            EXPECT_EQ(bandsSeen[segment], OutlineOf(static_cast<RoadTypes>(codes[segment]))->bands.size());
        }
        creator->ClearAllRoads();
        // Three back turns leave the road high, but LayOutRoad starts each road low, so the next
        // scale has to start low too.
        creator->isRoadHigh = false;
    }
}

TEST_F(RoadLayoutTest, ARoadWithAnUnknownCodeIsNotLaid) {
    for (const int code : {0, 10, -1}) EXPECT_FALSE(LayOutRoad({1, 1, code, 7}, 1)) << code;
    // An empty road is still a layout, unlike one with an unknown code, which gives no value.
    EXPECT_TRUE(LayOutRoad({}, 1));
}

}  // namespace
}  // namespace road_test
