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

}  // namespace
}  // namespace data
