#pragma once
// The clock of the saved record: every timer field holds whole seconds and
// every day number whole days since 1970-01-01 on the local clock, cut down.

#include "foundation/game_clock.hpp"

namespace data {

inline int SecondOf(Quorvane::TimeSpan time) { return static_cast<int>(time.Seconds()); }
inline int DayOf(Quorvane::TimeSpan time) { return time.Days(); }

inline int CurrentSecond() { return SecondOf(Quorvane::CurrentTimeSpan()); }
inline int CurrentDay() { return DayOf(Quorvane::CurrentTimeSpan()); }

}  // namespace data
