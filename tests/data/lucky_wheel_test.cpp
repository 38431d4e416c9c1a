// The lucky wheel: the weighted draw, what a prize pays, the box's multiplier
// and the spins, each paid once.
#include "data/lucky_wheel.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/table_records.hpp"
#include "data/user_data.hpp"
#include "platform/system/random.hpp"
#include "support/captured_log.hpp"

namespace data {
namespace {

// Tests the wheel from the draw to the payout, using prize rows built here in place of the game's
// table. A draw picks a row by weight, leaving boxes out when they may not appear; starting a spin
// takes it from the record, and finishing it pays the prize into the record. A box pays nothing
// but offers a multiplier, which a watched video turns into a pending one for the next prize. The
// wheel object holds the state between these calls, so their order matters, and several tests
// repeat a call to show that it has no second effect. Fixed seeds make each run the same.
RandData Prize(int type, int weight, float gold = 0, int diamond = 0, int multiple = 0) {
    RandData row;
    row.type = type;
    row.weight = weight;
    row.gold = gold;
    row.diamond = diamond;
    row.multiple = multiple;
    row.pic = type == kPrizeBox ? "box1" : "coin";
    return row;
}

// Eight sectors in table order; the box sits in the middle.
std::vector<RandData> Wheel() {
    // The weights add up to 100, and the box is row 3, the index that the box test reads.
    return {Prize(kGoldPrize, 30, 0.5f), Prize(kDiamondPrize, 20, 0, 5), Prize(kGoldPrize, 15, 1.0f),
            Prize(kPrizeBox, 10, 0, 0, 2), Prize(kDiamondPrize, 10, 0, 10), Prize(kGoldPrize, 8, 2.0f),
            Prize(kDiamondPrize, 5, 0, 20), Prize(kGoldPrize, 2, 5.0f)};
}

// Counts how often each row is drawn. The wheel built here has eight rows, so the drawn row can
// serve as an index into the array.
std::array<int, kWheelSectors> Landings(int spins, int pendingMultiple, bool videoReady, std::uint64_t seed) {
    const std::vector<RandData> rows = Wheel();
    rt::Random random{seed};
    std::array<int, kWheelSectors> landed{};
    for (int spin = 0; spin < spins; ++spin)
        ++landed[static_cast<std::size_t>(DrawWheelRow(rows, pendingMultiple, videoReady, random))];
    return landed;
}

// The draw is r in 0..sum inclusive, so the first candidate holds one outcome
// more than its weight. Over many seeded spins the landings must fit those
// chances: chi-square with 7 degrees of freedom stays under 24.32 (p = 0.001).
TEST(LuckyWheelDraw, LandsOnEachSectorInProportionToItsWeight) {
    constexpr int kSpins = 40'000;
    const std::vector<RandData> rows = Wheel();
    // Starts at 1 because 0 to 100 inclusive is 101 outcomes, not 100.
    int outcomes = 1;
    for (const RandData& row : rows) outcomes += row.weight;
    for (const std::uint64_t seed : {1u, 77u, 2026u}) {
        const std::array<int, kWheelSectors> landed = Landings(kSpins, 1, true, seed);
        double chiSquare = 0;
        for (std::size_t sector = 0; sector < kWheelSectors; ++sector) {
            // The first sector gets 31 of the 101 outcomes, about 12,277 of 40,000 spins; the last
            // gets 2, about 792. Without the extra one, the expected counts would not add up to
            // the number of spins.
            const int share = rows[sector].weight + (sector == 0 ? 1 : 0);
            const double expected = static_cast<double>(kSpins) * share / outcomes;
            const double gap = landed[sector] - expected;
            chiSquare += gap * gap / expected;
        }
        EXPECT_LT(chiSquare, 24.32) << "seed " << seed;
    }
}

TEST(LuckyWheelDraw, BoxesAreLeftOutWhileAMultiplierWaitsOrNoVideoCouldOpenThem) {
    struct Case {
        const char* story;
        int pendingMultiple;
        bool videoReady;
        bool boxDrawn;
    };
    const Case cases[] = {
        {"no multiplier, a video ready", 1, true, true},
        {"no video ready", 1, false, false},
        {"a multiplier of 2 waits", 2, true, false},
    };
    for (const Case& c : cases) {
        const std::array<int, kWheelSectors> landed = Landings(2'000, c.pendingMultiple, c.videoReady, 5);
        // With a chance of 10 in 101, a box that may be drawn is practically certain to turn up
        // within 2,000 spins, so a count of zero means that it was left out.
        EXPECT_EQ(landed[3] > 0, c.boxDrawn) << c.story;
    }
}

TEST(LuckyWheelDraw, WeightsThatReachNoPrizeLandOnTheFirstWithALoggedError) {
    rt::testing::CapturedLog log{rt::LogLevel::Error};
    rt::Random random{9};
    // The weights add up to 0, -5, -6 and 4,000,000,000, the last being more than a 32-bit int can
    // hold. In each case the draw falls back to row 0.
    const std::vector<std::vector<RandData>> unreachable = {
        {Prize(kDiamondPrize, 0, 0, 5), Prize(kGoldPrize, 0, 1.0f)},
        {Prize(kDiamondPrize, 0, 0, 5), Prize(kGoldPrize, -4, 1.0f), Prize(kDiamondPrize, -1, 0, 9)},
        {Prize(kDiamondPrize, -2, 0, 5), Prize(kGoldPrize, -4, 1.0f)},
        {Prize(kDiamondPrize, 2'000'000'000, 0, 5), Prize(kGoldPrize, 2'000'000'000, 1.0f)},
    };
    for (const std::vector<RandData>& rows : unreachable) {
        log.Clear();
        // The spin is repeated because the fallback must hold whatever the generator yields, and
        // each draw must log its own line.
        for (int spin = 0; spin < 20; ++spin) EXPECT_EQ(DrawWheelRow(rows, 1, true, random), 0);
        EXPECT_EQ(log.LinesStartingWith("LuckyWheel:").size(), 20u);
    }

    log.Clear();
    // With no video ready both boxes are left out, so no candidate remains although the weights
    // are positive. The fallback is still row 0, even though that row is a box.
    const std::vector<RandData> onlyBoxes = {Prize(kPrizeBox, 5, 0, 0, 2), Prize(kPrizeBox, 5, 0, 0, 3)};
    EXPECT_EQ(DrawWheelRow(onlyBoxes, 1, false, random), 0);
    EXPECT_EQ(log.LinesStartingWith("LuckyWheel:").size(), 1u);

    // An empty table has no first row to fall back on, so the result is -1; callers must check for
    // it before indexing.
    EXPECT_EQ(DrawWheelRow({}, 1, true, random), -1);
}

TEST(LuckyWheelPayout, GoldIsTheIncomeInWholeHundredthsAndDiamondsAreMultiplied) {
    struct Case {
        const char* story;
        RandData prize;
        int income;
        int multiple;
        int gold;
        int diamond;
    };
    // A factor of 0.5 is 50 hundredths: 1,000 × 50 / 100 is 500, and three times that is 1,500. An
    // income of 7 gives 350 / 100, cut to 3. A float holds 0.125 exactly, so 12.5 is a true tie;
    // rounding it up to 13 would pay 130.
    const Case cases[] = {
        {"half the income, three times", Prize(kGoldPrize, 1, 0.5f), 1'000, 3, 1'500, 0},
        {"the division truncates", Prize(kGoldPrize, 1, 0.5f), 7, 1, 3, 0},
        {"12.5 hundredths round to the even 12", Prize(kGoldPrize, 1, 0.125f), 1'000, 1, 120, 0},
        {"diamonds times the multiplier", Prize(kDiamondPrize, 1, 0, 20), 1'000, 2, 0, 40},
        {"a box pays nothing itself", Prize(kPrizeBox, 1, 0, 0, 2), 1'000, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const WheelPayout paid = PayoutOf(c.prize, c.income, c.multiple);
        EXPECT_EQ(paid.gold, Quorvane::BigAmount(c.gold)) << c.story;
        EXPECT_EQ(paid.diamond, c.diamond) << c.story;
    }
}

// A wheel of one prize kind, so the test knows where each spin lands.
class LuckyWheelTest : public ::testing::Test {
protected:
    LuckyWheelTest() {
        // Starting from zero lets the tests read the record's balance as the sum of what was paid.
        record.gold = 0;
        record.diamond = 0;
        record.randCount = 2;
    }

    // Plays one whole spin with an income of 1,000 and returns what it paid. The record must have
    // a spin left, or the start is refused and the test fails.
    WheelPayout Spin(const std::vector<RandData>& rows) {
        WheelPayout paid;
        EXPECT_TRUE(wheel.StartSpin(record, rows, true, random));
        EXPECT_TRUE(wheel.FinishSpin(record, rows, 1'000, paid));
        return paid;
    }

    UserData record;
    LuckyWheel wheel;
    rt::Random random{3};
    const std::vector<RandData> diamonds{Prize(kDiamondPrize, 1, 0, 20)};
    const std::vector<RandData> box{Prize(kPrizeBox, 1, 0, 0, 2)};
};

TEST_F(LuckyWheelTest, ASpinTakesOneSpinAndPaysOnceWhenItStops) {
    ASSERT_TRUE(wheel.StartSpin(record, diamonds, true, random));
    EXPECT_FALSE(wheel.StartSpin(record, diamonds, true, random)) << "a second tap while it turns";
    // One of the two spins is gone; the refused second tap took none.
    EXPECT_EQ(record.randCount, 1);

    WheelPayout paid;
    // The result is an optional row, so the 0 here is the row landed on and counts as success,
    // while a refused call gives an empty optional.
    EXPECT_EQ(wheel.FinishSpin(record, diamonds, 1'000, paid), 0);
    EXPECT_EQ(paid.diamond, 20);
    EXPECT_FALSE(wheel.FinishSpin(record, diamonds, 1'000, paid)) << "the stop reported twice";
    // The refused call also clears the payout, which still held 20 from the first one.
    EXPECT_EQ(paid.diamond, 0);
    EXPECT_EQ(record.diamond, 20);
}

TEST_F(LuckyWheelTest, SpinAndPayTakesTheSpinAndPaysThePrizeTogether) {
    const std::optional<SpinOutcome> spun = wheel.SpinAndPay(record, diamonds, true, random, 1'000);
    ASSERT_TRUE(spun);
    EXPECT_EQ(spun->row, 0);
    EXPECT_EQ(spun->paid.diamond, 20);
    EXPECT_EQ(record.randCount, 1);
    EXPECT_EQ(record.diamond, 20);
    EXPECT_FALSE(wheel.Spinning()) << "nothing is left to pay when the wheel stops";

    // Without a spin left the combined call returns an empty optional and leaves the balance at
    // 20.
    record.randCount = 0;
    EXPECT_FALSE(wheel.SpinAndPay(record, diamonds, true, random, 1'000));
    EXPECT_EQ(record.diamond, 20);
}

TEST_F(LuckyWheelTest, NoSpinsLeftTakesNothing) {
    record.randCount = 0;
    EXPECT_FALSE(wheel.StartSpin(record, diamonds, true, random));
    EXPECT_FALSE(wheel.Spinning());
    EXPECT_EQ(record.randCount, 0);
}

TEST_F(LuckyWheelTest, AWatchedBoxVideoMultipliesTheNextPrizeOnlyOnce) {
    Spin(box);
    EXPECT_TRUE(wheel.BoxOffered());
    // Taking the multiplier uses up the offer, so a second report finds nothing to take, and the
    // pending value stays 2.
    EXPECT_TRUE(wheel.TakeBoxMultiple());
    EXPECT_FALSE(wheel.TakeBoxMultiple()) << "the video's reward reported twice";
    EXPECT_EQ(wheel.PendingMultiple(), 2);

    // The box used one of the two spins, and two more prizes follow.
    record.randCount = 2;
    // The pending 2 turns 20 diamonds into 40 and then drops back to 1, so the next prize pays 20
    // and the record ends at 60.
    EXPECT_EQ(Spin(diamonds).diamond, 40);
    EXPECT_EQ(wheel.PendingMultiple(), 1);
    EXPECT_EQ(Spin(diamonds).diamond, 20);
    EXPECT_EQ(record.diamond, 60);
}

TEST_F(LuckyWheelTest, AVideoEndingAfterItsBoxClosedSetsNoMultiplier) {
    Spin(box);
    // Closing the box withdraws the offer, so a video that ends later has nothing to claim.
    wheel.CloseBox();
    EXPECT_FALSE(wheel.TakeBoxMultiple());
    EXPECT_EQ(wheel.PendingMultiple(), 1);
}

TEST(LuckyWheelRefill, AWatchedVideoGivesTheSpinsWhileRefillsRemainToday) {
    Base base;
    base.oneAddRandCount = 3;
    UserData record;
    record.randCount = 0;
    // One refill is left: the first call spends it for three spins, and the second is refused with
    // both counts at zero.
    record.addRandCount = 1;
    EXPECT_TRUE(RefillSpins(record, base));
    EXPECT_EQ(record.randCount, 3);
    EXPECT_EQ(record.addRandCount, 0);

    record.randCount = 0;
    EXPECT_FALSE(RefillSpins(record, base));
    EXPECT_EQ(record.randCount, 0);
}

TEST(LuckyWheelDay, ALaterDayGivesTheDaysSpinsAndRefillsAndAnEarlierOneNothing) {
    struct Case {
        const char* story;
        int today;
        bool reset;
    };
    // Only a day number above the stored 100 resets. After a clock is set back the stored day
    // stays 100, so coming back to day 100 gives no second set of spins.
    const Case cases[] = {
        {"the next day", 101, true},
        {"the same day", 100, false},
        {"a clock set back a day", 99, false},
    };
    Base base;
    base.initRandCount = 3;
    base.adAddRandCount = 2;
    for (const Case& c : cases) {
        UserData record;
        record.randDay = 100;
        record.randCount = 0;
        record.addRandCount = 0;
        EXPECT_EQ(ResetSpinsOnNewDay(record, base, c.today), c.reset) << c.story;
        EXPECT_EQ(record.randCount, c.reset ? 3 : 0) << c.story;
        EXPECT_EQ(record.addRandCount, c.reset ? 2 : 0) << c.story;
        EXPECT_EQ(record.randDay, c.reset ? c.today : 100) << c.story;
    }
}

}  // namespace
}  // namespace data
