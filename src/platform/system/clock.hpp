#pragma once
// The platform's clocks: the device's local wall clock, which the game uses to
// count days as the player sees them, and a monotonic clock for real time.

#include <optional>

namespace rt {

class Clock {
public:
    /// Seconds since 1970-01-01 00:00 on the device's local clock: UTC epoch
    /// seconds plus the local UTC offset at this instant.
    static double LocalSecondsSince1970();

    /// Fixes what LocalSecondsSince1970() returns; an empty value restores the real clock.
    static void SetForTests(std::optional<double> localSeconds);

    /// Monotonic seconds since the first call; never goes back.
    static double RealtimeSinceStartup();
};

}  // namespace rt
