/*
 * Freezes the clock at chosen local times to check the span Helper::CurrentTimeSpan reports, then
 * checks how TimeSpan cuts to whole units.
 */
#include "foundation/helper.hpp"
#include "platform/system/clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace Quorvane {
namespace {

class CurrentTimeSpanTest : public ::testing::Test {
protected:
    // Drops the frozen time, which would otherwise carry over into later tests of the same
    // process.
    void TearDown() override { rt::Clock::SetForTests(std::nullopt); }
};

TEST_F(CurrentTimeSpanTest, CountsFromTheLocalEpoch) {
    // Day 19000 at 01:01:01.75, since 3661.75 = 3600 + 60 + 1.75.
    rt::Clock::SetForTests(19000 * 86400.0 + 3661.75);
    const TimeSpan now = Helper::CurrentTimeSpan();
    EXPECT_DOUBLE_EQ(now.TotalSeconds(), 19000 * 86400.0 + 3661.75);
    EXPECT_DOUBLE_EQ(now.TotalDays(), 19000 + 3661.75 / 86400.0);
    EXPECT_EQ(now.Seconds(), std::int64_t{19000} * 86400 + 3661);
    EXPECT_EQ(now.Days(), 19000);
}

TEST_F(CurrentTimeSpanTest, TheDayTurnsOverExactlyAtLocalMidnight) {
    rt::Clock::SetForTests(20000 * 86400.0 - 0.25);
    EXPECT_EQ(Helper::CurrentTimeSpan().Days(), 19999);
    EXPECT_EQ(Helper::CurrentTimeSpan().Seconds(), std::int64_t{20000} * 86400 - 1);
    rt::Clock::SetForTests(20000 * 86400.0);
    EXPECT_EQ(Helper::CurrentTimeSpan().Days(), 20000);
}

// Cutting goes toward zero: −1.5 gives −1, where a floor would give −2.
TEST(TimeSpan, WholePartsTruncate) {
    EXPECT_EQ(TimeSpan(59.999).Seconds(), 59);
    EXPECT_EQ(TimeSpan(86399.9).Days(), 0);
    EXPECT_EQ(TimeSpan(-1.5).Seconds(), -1);
    EXPECT_EQ(TimeSpan(-86400.5).Days(), -1);
}

}  // namespace
}  // namespace Quorvane
