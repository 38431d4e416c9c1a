#pragma once
// The game counts its days and timers from 1970-01-01 00:00 on the player's
// local clock, so a day turns over at local midnight.

#include <cstdint>

namespace Quorvane {

/// A span of time measured in seconds.
class TimeSpan {
public:
    static constexpr double kSecondsPerDay = 86400.0;

    constexpr explicit TimeSpan(double totalSeconds) : totalSeconds_(totalSeconds) {}

    constexpr double TotalSeconds() const { return totalSeconds_; }
    constexpr double TotalDays() const { return totalSeconds_ / kSecondsPerDay; }
    /// The whole seconds of the span, truncated; what every saved timer holds.
    constexpr std::int64_t Seconds() const { return static_cast<std::int64_t>(totalSeconds_); }
    /// The whole days of the span, truncated; what every saved day number holds.
    constexpr int Days() const { return static_cast<int>(Seconds() / static_cast<std::int64_t>(kSecondsPerDay)); }

private:
    double totalSeconds_;
};

/// The time from 1970-01-01 00:00 local time to now, local time.
TimeSpan CurrentTimeSpan();

}  // namespace Quorvane
