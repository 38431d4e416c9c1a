/*
 * Checks how the local and UTC readings respond to the time zone, the adjustable offset and a
 * fixed test reading, and that the realtime counter ignores the offset and the fixed reading. All
 * these settings belong to the whole process, so the fixture clears the offset and fixed reading
 * after each test, and tests that change TZ have it reread at the end. Running clocks are compared
 * with system time taken just before and after, since an exact match is impossible.
 */
#include "platform/system/clock.hpp"

#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace rt {
namespace {

class ClockTest : public ::testing::Test {
protected:
    ~ClockTest() override {
        Clock::SetForTests(std::nullopt);
        Clock::SetOffset(0);
    }
};

double UtcSecondsNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST_F(ClockTest, LocalTimeIsUtcPlusTheZoneOffset) {
    struct Case {
        const char* tz;  // POSIX zones need no zone database; their sign is west-positive
        double offsetSeconds;
    };
    const Case cases[] = {
        {"UTC0", 0},
        {"CST-8", 8 * 3600},
        {"IST-5:30", 5.5 * 3600},
        {"EST5", -5 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        testing::ScopedEnv zone("TZ", c.tz);
        // Changing the variable is not enough: the C library takes up the new zone when tzset
        // runs.
        tzset();
        // For "CST-8" the expected local time is UTC plus 28,800 seconds. The two bounds allow for
        // time passing between the calls.
        double before = UtcSecondsNow() + c.offsetSeconds;
        double local = Clock::LocalSecondsSince1970();
        double after = UtcSecondsNow() + c.offsetSeconds;
        EXPECT_GE(local, before - 1e-3);
        EXPECT_LE(local, after + 1e-3);
    }
    // TZ was put back when the last loop scope ended; this makes the C library follow, so later
    // tests do not stay in EST5.
    tzset();
}

// The daily calendar waits in UTC, so a zone crossed must not move it; the developer's offset must.
TEST_F(ClockTest, UtcTimeIgnoresTheZoneAndFollowsTheOffset) {
    Clock::SetOffset(-7200);
    for (const char* tz : {"UTC0", "CST-8", "EST5"}) {
        SCOPED_TRACE(tz);
        testing::ScopedEnv zone("TZ", tz);
        tzset();
        const double before = UtcSecondsNow() - 7200;
        const double utc = Clock::UtcSecondsSince1970();
        const double after = UtcSecondsNow() - 7200;
        EXPECT_GE(utc, before - 1e-3);
        EXPECT_LE(utc, after + 1e-3);
    }
    tzset();
    Clock::SetForTests(500'000.0);
    EXPECT_EQ(Clock::UtcSecondsSince1970(), 500'000.0 - 7200) << "a test's fixed reading counts as UTC";
}

TEST_F(ClockTest, TestOverrideFixesLocalTimeUntilCleared) {
    Clock::SetForTests(86'400.5);
    // The fixed reading is returned as local time with no zone added. 86,400.5 has an exact binary
    // form, so equality is fair.
    EXPECT_EQ(Clock::LocalSecondsSince1970(), 86'400.5);
    Clock::SetForTests(std::nullopt);
    EXPECT_GT(Clock::LocalSecondsSince1970(), 1'600'000'000.0);
}

TEST_F(ClockTest, TheOffsetMovesTheLocalClockEitherWay) {
    Clock::SetForTests(1'000'000.0);
    for (const double offset : {3600.0, -86'400.0, 0.0}) {
        Clock::SetOffset(offset);
        // Each offset replaces the one before: the second pass gives 913,600, where adding them up
        // would give 917,200.
        EXPECT_EQ(Clock::LocalSecondsSince1970(), 1'000'000.0 + offset) << offset;
    }
    Clock::SetForTests(std::nullopt);
    Clock::SetOffset(3600);
    // The machine's zone is unknown, so a whole day of difference is allowed.
    EXPECT_NEAR(Clock::LocalSecondsSince1970() - 3600, UtcSecondsNow(), 86'400) << "the real clock moves too";
}

TEST_F(ClockTest, RealtimeIgnoresTheOffset) {
    const double before = Clock::RealtimeSinceStartup();
    Clock::SetOffset(-1'000'000);
    EXPECT_GE(Clock::RealtimeSinceStartup(), before);
}

TEST_F(ClockTest, RealtimeNeverGoesBack) {
    double previous = Clock::RealtimeSinceStartup();
    EXPECT_GE(previous, 0);
    for (int i = 0; i < 10'000; ++i) {
        double now = Clock::RealtimeSinceStartup();
        // Equal readings are accepted, since two calls may fall within one tick.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST_F(ClockTest, RealtimeIgnoresTheLocalTimeOverride) {
    double before = Clock::RealtimeSinceStartup();
    Clock::SetForTests(0);
    EXPECT_GE(Clock::RealtimeSinceStartup(), before);
}

}  // namespace
}  // namespace rt
