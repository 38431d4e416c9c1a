/*
 * Pins weighted picking of an index. A draw r between 0 and the sum of the weights, both ends
 * included, selects the first index whose running sum reaches r, and −1 means there is no index to
 * give. The fixture repeats each draw on a second generator with the same seed, so the expected
 * index can be worked out from r.
 */
#include "foundation/helper.hpp"
#include "platform/system/random.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Quorvane {
namespace {

// A twin generator with the same seed shows which r each pick was made for.
class PriorityRandomIndexTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t kSeed = 1234;
    rt::Random random{kSeed};
    rt::Random twin{kSeed};
};

TEST_F(PriorityRandomIndexTest, PicksTheFirstIndexWhoseRunningSumReachesTheDraw) {
    // The running sums are 3, 3 and 5. Draws 0 to 3 pick index 0, draws 4 and 5 pick index 2, and
    // index 1 adds nothing, so it cannot be the first to reach a draw.
    const std::vector<int> weights = {3, 0, 2};
    std::vector<int> seen(weights.size());
    for (int draw = 0; draw < 300; ++draw) {
        // Must mirror the pick exactly, one draw over the same range, or the two generators drift
        // apart.
        const int r = twin.RangeInclusive(0, 5);
        const int index = Helper::GetPriorityRandomIndex(weights, random);
        EXPECT_EQ(index, r <= 3 ? 0 : 2) << "r = " << r;
        ++seen[static_cast<std::size_t>(index)];
    }
    EXPECT_GT(seen[2], 0);  // the draw reaches the sum itself
    EXPECT_EQ(seen[1], 0);
}

TEST_F(PriorityRandomIndexTest, ALeadingZeroWeightWinsOnlyADrawOfZero) {
    const std::vector<int> weights = {0, 5};
    for (int draw = 0; draw < 300; ++draw) {
        const int r = twin.RangeInclusive(0, 5);
        EXPECT_EQ(Helper::GetPriorityRandomIndex(weights, random), r == 0 ? 0 : 1) << "r = " << r;
    }
}

TEST_F(PriorityRandomIndexTest, NoWeightsOrNoReachableSumGivesMinusOne) {
    EXPECT_EQ(Helper::GetPriorityRandomIndex({}, random), -1);
    const std::vector<int> negative = {-1};
    EXPECT_EQ(Helper::GetPriorityRandomIndex(negative, random), -1);
}

TEST_F(PriorityRandomIndexTest, WeightsNearTheIntsTopShareTheDrawsOrGiveMinusOne) {
    // Twice this is 2147483646, one below the largest int. One more per weight makes 2147483648,
    // which no longer fits, and the answer becomes −1.
    constexpr int kHalf = std::numeric_limits<int>::max() / 2;
    const std::vector<int> halves = {kHalf, kHalf};
    std::vector<int> seen(halves.size());
    for (int draw = 0; draw < 200; ++draw) ++seen[static_cast<std::size_t>(Helper::GetPriorityRandomIndex(halves, random))];
    // About 100 of the 200 draws are expected here, so 50 leaves a wide margin for chance.
    EXPECT_GT(seen[1], 50) << "the second half wins about half the draws";

    const std::vector<int> beyond = {kHalf + 1, kHalf + 1};
    EXPECT_EQ(Helper::GetPriorityRandomIndex(beyond, random), -1);
}

// The sum is 0, so r can only be 0, and the first running sum already reaches it.
TEST_F(PriorityRandomIndexTest, AllZeroWeightsPickTheFirst) {
    const std::vector<int> zeros = {0, 0};
    EXPECT_EQ(Helper::GetPriorityRandomIndex(zeros, random), 0);
}

TEST_F(PriorityRandomIndexTest, DrawsFromTheSharedGeneratorByDefault) {
    // Gives the shared generator the same starting state as the fixture's, so equal picks show
    // that the default argument draws from it.
    rt::Random::Shared().Seed(kSeed);
    const std::vector<int> weights = {1, 1, 1, 1};
    for (int draw = 0; draw < 50; ++draw)
        EXPECT_EQ(Helper::GetPriorityRandomIndex(weights), Helper::GetPriorityRandomIndex(weights, random));
}

}  // namespace
}  // namespace Quorvane
