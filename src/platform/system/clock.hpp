#pragma once
// The platform's clocks: the device's local wall clock, which the game uses to
// count days as the player sees them, and a monotonic clock for real time.
// A developer's offset moves the wall clock as a player moving the device's
// clock would (tallomir --clock-offset), so an absence can be tried at once.

#include <optional>

namespace rt {

class Clock {
public:
    /// Seconds since 1970-01-01 00:00 on the device's local clock: UTC epoch
    /// seconds plus the local UTC offset at this instant.
    static double LocalSecondsSince1970();

    /// Seconds since 1970-01-01 00:00 UTC, moved by the developer's offset like
    /// the local clock; a time zone crossed leaves it where it was. A test's
    /// fixed reading counts as UTC too (a device at UTC+0).
    static double UtcSecondsSince1970();

    /// Fixes what LocalSecondsSince1970() and UtcSecondsSince1970() return; an empty value restores the real clock.
    static void SetForTests(std::optional<double> localSeconds);

    /// Moves the local clock by `seconds` (negative: back), on top of the real
    /// clock or the test's fixed reading; 0 is the clock as it is.
    static void SetOffset(double seconds);
    static double Offset();

    /// Monotonic seconds since the first call; never goes back.
    static double RealtimeSinceStartup();
};

}  // namespace rt
