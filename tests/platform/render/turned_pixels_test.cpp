// Images mirrored and turned by quarter turns, as SDL draws such copies.
#include "platform/render/turned_pixels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::testing {
namespace {

// 3 × 2, row by row from the top:  1 2 3
//                                  4 5 6
const std::vector<std::uint32_t> kImage{1, 2, 3, 4, 5, 6};

// The expected grid carries its own width and height, since an odd number of quarter turns swaps
// them.
struct Turn {
    std::string name;
    int quarterTurns;
    bool mirrored;
    PixelGrid expected;
};

class TurnedPixelsTest : public ::testing::TestWithParam<Turn> {};

// A clockwise quarter reads the left column from the bottom up as the new top row: 4 1, then 5 2,
// then 6 3. Mirroring comes before the turn: 3 2 1 over 6 5 4 turns into 6 3, 5 2, 4 1, where the
// other order would give 1 4, 2 5, 3 6. Turns wrap around, so -1 equals 3.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedPixelsTest,
    ::testing::Values(Turn{"AsItIs", 0, false, {{1, 2, 3, 4, 5, 6}, 3, 2}},
                      Turn{"AQuarterClockwise", 1, false, {{4, 1, 5, 2, 6, 3}, 2, 3}},
                      Turn{"UpsideDown", 2, false, {{6, 5, 4, 3, 2, 1}, 3, 2}},
                      Turn{"AQuarterAnticlockwise", 3, false, {{3, 6, 2, 5, 1, 4}, 2, 3}},
                      Turn{"AQuarterAnticlockwiseGivenNegative", -1, false, {{3, 6, 2, 5, 1, 4}, 2, 3}},
                      Turn{"Mirrored", 0, true, {{3, 2, 1, 6, 5, 4}, 3, 2}},
                      Turn{"MirroredThenAQuarterClockwise", 1, true, {{6, 3, 5, 2, 4, 1}, 2, 3}},
                      Turn{"MirroredThenUpsideDown", 2, true, {{4, 5, 6, 1, 2, 3}, 3, 2}}),
    [](const ::testing::TestParamInfo<Turn>& turn) { return turn.param.name; });

// The size is compared apart from the pixels because the flat list doesn't tell 3 × 2 from 2 × 3.
TEST_P(TurnedPixelsTest, MovesEveryPixelWhereTheCopyShowsIt) {
    const PixelGrid turned = TurnedPixels(kImage, 3, 2, GetParam().quarterTurns, GetParam().mirrored);
    EXPECT_EQ(turned.width, GetParam().expected.width);
    EXPECT_EQ(turned.height, GetParam().expected.height);
    EXPECT_EQ(turned.pixels, GetParam().expected.pixels);
}

TEST(TurnedPixelsSizeTest, PixelsThatDontFillTheSizeGiveNothing) {
    // A 4 × 2 image needs eight pixels and gets six.
    EXPECT_TRUE(TurnedPixels(kImage, 4, 2, 1, false).pixels.empty());
    EXPECT_TRUE(TurnedPixels({}, 0, 0, 1, false).pixels.empty());
}

}  // namespace
}  // namespace rt::testing
