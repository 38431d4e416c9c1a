// The record's seconds and days from the local clock, whatever it reads.
#include "data/record_clock.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace data {
namespace {

TEST(RecordClock, SecondsAndDaysStayInTheRecordsRangeWhateverTheClockReads) {
    struct Case {
        const char* story;
        double localSeconds;
        int second;
        int day;
    };
    const Case cases[] = {
        {"an ordinary day", 1700000000.75, 1700000000, 19675},
        {"the first second", 0, 0, 0},
        {"before 1970", -5000, 0, 0},
        {"past the last second a record holds", 3e9, INT_MAX, 34722},
        {"absurdly far ahead", 1e300, INT_MAX, INT_MAX},
        {"not a time at all", std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        const Quorvane::TimeSpan time{c.localSeconds};
        EXPECT_EQ(SecondOf(time), c.second) << c.story;
        EXPECT_EQ(DayOf(time), c.day) << c.story;
    }
}

TEST(FollowClockBack, RunningTimersAndTheOfflineStampMoveBackWithTheClock) {
    constexpr int kSeen = 1700000000;
    // The three stamps are grouped with a defaulted equality so that one expectation can compare
    // them all.
    struct Stamps {
        int gasEndTime;
        int speedX2EndTime;
        int offlineTime;
        bool operator==(const Stamps&) const = default;
    };
    struct Case {
        const char* story;
        int now;
        Stamps before;
        Stamps after;
    };
    // Each running stamp moves by now - kSeen when that is negative. An hour back turns kSeen +
    // 1200 into kSeen - 2400, so the time left is unchanged. In the last case kSeen - 50 would
    // land on -40 and is held at 1, while a stamp of 0 stays 0.
    const Case cases[] = {
        {"the clock ran on", kSeen + 100, {kSeen + 1200, kSeen + 300, kSeen - 20}, {kSeen + 1200, kSeen + 300, kSeen - 20}},
        {"set back an hour", kSeen - 3600, {kSeen + 1200, kSeen + 300, kSeen - 20}, {kSeen - 2400, kSeen - 3300, kSeen - 3620}},
        {"set back with nothing running", kSeen - 3600, {0, 0, 0}, {0, 0, 0}},
        {"set back past a timer already due", kSeen - 3600, {kSeen - 50, kSeen, kSeen}, {kSeen - 3650, kSeen - 3600, kSeen - 3600}},
        // A stamp never reaches 0, which would mean no timer at all.
        {"set back to the first seconds of 1970", 10, {kSeen + 1200, kSeen - 50, kSeen - 100}, {1210, 1, 1}},
    };
    for (const Case& c : cases) {
        UserData record;
        record.gasEndTime = c.before.gasEndTime;
        record.speedX2EndTime = c.before.speedX2EndTime;
        record.offlineTime = c.before.offlineTime;
        // The last second seen comes before the current one; only a current second below it moves
        // the stamps.
        FollowClockBack(record, kSeen, c.now);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Stamps{record.gasEndTime, record.speedX2EndTime, record.offlineTime}), c.after) << c.story;
    }
}

}  // namespace
}  // namespace data
