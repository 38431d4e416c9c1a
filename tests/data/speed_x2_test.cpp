// The speed x2 booster: buying, stacking, ending, and an end a clock set back left far away.
#include "data/speed_x2.hpp"

#include <gtest/gtest.h>

#include "data/table_records.hpp"
#include "data/user_data.hpp"

namespace data {
namespace {

constexpr int kNow = 1'700'000'000;

// Both lengths are in seconds and lie below the longest stack, so the stack limit is what applies
// unless a test raises one.
Base Booster() {
    Base base;
    base.diamondSpeedX2 = 3600;
    base.adSpeedX2 = 300;
    return base;
}

TEST(SpeedX2, APurchaseExtendsARunningBoosterOrStartsOneFromNow) {
    struct Case {
        const char* story;
        int endBefore;
        int seconds;
        int endAfter;
    };
    // The new end is the purchase added to the later of now and the old end: 300 s left plus 3600
    // gives kNow + 3900, but an end 10 s ago counts from kNow. Reaching the longest stack exactly
    // is still allowed.
    const Case cases[] = {
        {"off", 0, 3600, kNow + 3600},
        {"300 seconds left", kNow + 300, 3600, kNow + 3900},
        {"its end passed before the yard noticed", kNow - 10, 3600, kNow + 3600},
        {"its end is this second", kNow, 300, kNow + 300},
        {"up to the longest stack", kNow + kSpeedX2LongestStackSeconds - 300, 300,
         kNow + kSpeedX2LongestStackSeconds},
    };
    const Base base = Booster();
    for (const Case& c : cases) {
        UserData record;
        record.speedX2EndTime = c.endBefore;
        EXPECT_TRUE(ExtendSpeedX2(record, base, c.seconds, kNow)) << c.story;
        EXPECT_EQ(record.speedX2EndTime, c.endAfter) << c.story;
    }
}

TEST(SpeedX2, APurchasePastTheLongestStackIsRefusedAndChangesNothing) {
    UserData record;
    // With this end, 300 s more would be one second past the limit: -299 + 300 = 1. The purchase
    // is refused whole, not shortened to fit.
    record.speedX2EndTime = kNow + kSpeedX2LongestStackSeconds - 299;
    EXPECT_FALSE(ExtendSpeedX2(record, Booster(), 300, kNow));
    EXPECT_EQ(record.speedX2EndTime, kNow + kSpeedX2LongestStackSeconds - 299);
}

TEST(SpeedX2, OnePurchaseLongerThanADayIsTheLongest) {
    Base base = Booster();
    // A single purchase longer than the stack limit raises the limit to its own length; otherwise
    // it could never be bought, even with no booster running.
    base.diamondSpeedX2 = 2 * kSpeedX2LongestStackSeconds;
    EXPECT_EQ(LongestSpeedX2Seconds(base), 2 * kSpeedX2LongestStackSeconds);
    UserData record;
    EXPECT_TRUE(ExtendSpeedX2(record, base, base.diamondSpeedX2, kNow));
}

// The end second is not part of the booster: with an end of kNow + 1 it runs at kNow and is over
// at kNow + 1.
TEST(SpeedX2, RunsUntilItsEndSecond) {
    UserData record;
    record.speedX2EndTime = kNow + 1;
    EXPECT_TRUE(SpeedX2Running(record, kNow));
    // Called too early, this must leave the end alone; only once it is due is the end set to 0,
    // which means off.
    EndSpeedX2WhenDue(record, kNow);
    EXPECT_EQ(record.speedX2EndTime, kNow + 1);
    EXPECT_FALSE(SpeedX2Running(record, kNow + 1));
    EndSpeedX2WhenDue(record, kNow + 1);
    EXPECT_EQ(record.speedX2EndTime, 0);
}

// Only an end beyond the limit is pulled in, and it lands on the limit itself. Ends at or below
// it, and 0 for off, stay as they are.
TEST(SpeedX2, AnEndFurtherAwayThanTheLongestBoosterComesToIt) {
    struct Case {
        const char* story;
        int endBefore;
        int endAfter;
    };
    const Case cases[] = {
        {"a year away", kNow + 365 * 86400, kNow + kSpeedX2LongestStackSeconds},
        {"as far as a record holds", 2'147'483'647, kNow + kSpeedX2LongestStackSeconds},
        {"the longest stack, kept", kNow + kSpeedX2LongestStackSeconds, kNow + kSpeedX2LongestStackSeconds},
        {"an hour, kept", kNow + 3600, kNow + 3600},
        {"off, kept", 0, 0},
    };
    for (const Case& c : cases) {
        UserData record;
        record.speedX2EndTime = c.endBefore;
        // The table record is passed because its purchase lengths can raise the limit. Here both
        // are short, so the longest stack applies.
        CapSpeedX2(record, Booster(), kNow);
        EXPECT_EQ(record.speedX2EndTime, c.endAfter) << c.story;
    }
}

}  // namespace
}  // namespace data
