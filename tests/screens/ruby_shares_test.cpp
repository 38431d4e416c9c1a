/*
 * Checks how a ruby award is cut into flying icons and how the on-screen counter climbs as they
 * land. The chain under test runs from the award to a size per icon, from that size to a capped
 * icon count, from the count to one share per icon, and from each share to a whole counter step.
 * Two tables of cases drive the parameterised tests, one through the full chain and one through
 * the count alone. Two plain tests cover an award too small to divide and a split over no icons.
 */
#include "screens/ruby_shares.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "support/captured_log.hpp"

namespace {

constexpr unsigned kMaxIcons = 50;  // the counter's cap

// One row per award. The expected shares are listed in icon order, because the larger shares go to
// the first icons.
struct AwardCase {
    const char* name;
    double award;
    double expectedPerIcon;
    std::vector<double> expectedShares;
};

std::vector<double> Repeated(unsigned count, double share) { return std::vector<double>(count, share); }

// Takes the first list by value, so it can append to its own copy and return it.
std::vector<double> Joined(std::vector<double> first, const std::vector<double>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class RubyAwardSplit : public testing::TestWithParam<AwardCase> {};

TEST_P(RubyAwardSplit, IconsCarryTheAwardAndTheCounterClimbsToExactlyIt) {
    const AwardCase& award = GetParam();
    const double perIcon = RubyShares::RubiesPerIcon(award.award);
    EXPECT_DOUBLE_EQ(perIcon, award.expectedPerIcon);

    const std::vector<double> shares =
        RubyShares::Split(award.award, RubyShares::IconCount(award.award, perIcon, kMaxIcons));
    ASSERT_EQ(shares.size(), award.expectedShares.size());
    for (std::size_t icon = 0; icon < shares.size(); ++icon)
        EXPECT_DOUBLE_EQ(shares[icon], award.expectedShares[icon]) << "icon " << icon;

    // The shares of 25 add up to 30, five of 3.5 and five of 2.5, yet the counter must end on 25.
    // It does so because the steps are whole numbers: 5 x 3 + 5 x 2 = 25.
    int counter = 0;
    for (const double share : shares) counter += RubyShares::CounterStep(share);
    EXPECT_EQ(counter, static_cast<int>(award.award));
}

INSTANTIATE_TEST_SUITE_P(
    Awards, RubyAwardSplit,
    testing::Values(
        // Ten icons of 2.5; the first five carry the five left over.
        AwardCase{"TwentyFive", 25, 2.5, Joined(Repeated(5, 3.5), Repeated(5, 2.5))},
        AwardCase{"Three", 3, 1, Repeated(3, 1)},
        // 66.7 icons' worth, capped at 50.
        AwardCase{"AThousand", 1000, 15, Repeated(50, 20)},
        AwardCase{"One", 1, 1, Repeated(1, 1)},
        // Not a multiple of the icon count: 11 icons of 15.45..., the first five carry the five left over.
        AwardCase{"OneSeventy", 170, 15, Joined(Repeated(5, 170.0 / 11 + 1), Repeated(6, 170.0 / 11))}),
    [](const testing::TestParamInfo<AwardCase>& award) { return award.param.name; });

// Feeds the size per icon in directly, so zero and NaN can be tried without finding an award that
// produces them.
struct CountCase {
    const char* name;
    double award;
    double perIcon;
    unsigned maxIcons;
    unsigned expectedIcons;
};

class RubyIconCount : public testing::TestWithParam<CountCase> {};

TEST_P(RubyIconCount, StaysBetweenOneAndTheCap) {
    const CountCase& count = GetParam();
    EXPECT_EQ(RubyShares::IconCount(count.award, count.perIcon, count.maxIcons), count.expectedIcons);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RubyIconCount,
    testing::Values(CountCase{"SmallerThanOneIconsWorthShowsOne", 10, 15, kMaxIcons, 1},
                    CountCase{"NothingAwardedStillShowsOne", 0, 15, kMaxIcons, 1},
                    CountCase{"TruncatesTowardsZero", 29, 15, kMaxIcons, 1},
                    CountCase{"CappedAtTheMaximum", 1e9, 15, kMaxIcons, kMaxIcons},
                    CountCase{"ZeroPerIconEndsAtTheCap", 25, 0, kMaxIcons, kMaxIcons},
                    CountCase{"NaNPerIconEndsAtTheCap", 25, std::numeric_limits<double>::quiet_NaN(), kMaxIcons,
                              kMaxIcons},
                    CountCase{"ACapOfZeroGivesZero", 25, 2.5, 0, 0}),
    [](const testing::TestParamInfo<CountCase>& count) { return count.param.name; });

TEST(RubyShares, AnAwardSmallerThanOneIconsWorthFliesWholeOnOneIcon) {
    const std::vector<double> shares = RubyShares::Split(10, RubyShares::IconCount(10, 15, kMaxIcons));
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(RubyShares::CounterStep(shares[0]), 10);
}

TEST(RubyShares, NoIconsIsLoggedAndDividesNothing) {
    const rt::testing::CapturedLog log(rt::LogLevel::Warning);
    // An empty result matters as much as the log line, since callers loop over the shares and here
    // must get nothing to loop over.
    EXPECT_TRUE(RubyShares::Split(25, 0).empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
