#pragma once
// The clock of the saved record: every timer field holds whole seconds and
// every day number whole days since 1970-01-01 on the local clock, cut down.
// The clock is the player's to set, so a reading before 1970 counts as 1970
// and one past the last second a 32-bit field holds counts as that second.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/user_data.hpp"
#include "foundation/game_clock.hpp"

namespace data {

/// Whole seconds of a local time, from 0 up to the last second whose day
/// number still fits 32 bits; NaN gives 0.
inline std::int64_t WholeSecondsOf(Quorvane::TimeSpan time) {
    constexpr double kLatest = std::numeric_limits<int>::max() * Quorvane::TimeSpan::kSecondsPerDay;
    const double seconds = time.TotalSeconds();
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::min(seconds, kLatest));
}

inline int SecondOf(Quorvane::TimeSpan time) {
    return static_cast<int>(std::min<std::int64_t>(WholeSecondsOf(time), std::numeric_limits<int>::max()));
}
inline int DayOf(Quorvane::TimeSpan time) {
    return static_cast<int>(WholeSecondsOf(time) / static_cast<std::int64_t>(Quorvane::TimeSpan::kSecondsPerDay));
}

inline int CurrentSecond() { return SecondOf(Quorvane::CurrentTimeSpan()); }
inline int CurrentDay() { return DayOf(Quorvane::CurrentTimeSpan()); }

/// A clock set back (a time zone crossed, daylight saving ending, a manual
/// change) would lengthen every running timer by the jump: the refill would
/// take longer, the booster would pay longer than it was bought for, and the
/// time away would come out negative. When now is before the second the
/// record was last seen at, its end seconds (gas refill, speed x2) and its
/// offline stamp move back by the jump, so each has as long to run as it had.
/// A stamp never moves to 0 or below, which would read as no timer at all.
void FollowClockBack(UserData& record, int lastSeenSecond, int nowSecond);

}  // namespace data
