#pragma once
// The five-day ruby calendar's arithmetic, apart from any screen. The time
// of the last claim is kept as the settings store's text: a decimal count of
// 100-nanosecond intervals since 1601-01-01 00:00 UTC. Counting in UTC keeps
// the waiting period whole when the player crosses a time zone; a clock set
// back before the last claim counts as no time passed, never as negative.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DailyRewardState { Waiting = 0, Ready = 1, Claimed = 2 };

namespace daily {

constexpr int kDays = 5;
/// Day five pays a car for this many completed cycles, then rubies.
constexpr int kCars = 4;

std::int64_t TicksSince1601(double utcSecondsSince1970);
std::string TicksText(std::int64_t ticks);
/// The whole text as a tick count; anything else (blank, signs, junk, out of range) is none.
std::optional<std::int64_t> ParseTicks(std::string_view text);
/// Whole seconds from the claim at `claimTicks` to now; 0 when the clock reads before it.
std::int64_t ElapsedSeconds(std::int64_t claimTicks, double nowUtcSeconds);

/// Where the player stands in the calendar.
struct Progress {
    /// Days claimed in this cycle, 0..4: also the 0-based index of the next day.
    int claimedDay = 0;
    /// Cars won on day five so far, 0..4.
    int claimedCars = 0;

    /// Nothing was ever claimed: the first day is ready at once.
    bool IsFirstEver() const { return claimedDay == 0 && claimedCars == 0; }
    bool NextDayIsCar() const { return claimedDay == kDays - 1 && claimedCars < kCars; }
};

/// What one claim pays, and where it leaves the calendar.
struct Claim {
    int day = 0;  // 0-based
    int rubies = 0;
    /// The car just won, 0-based, when the claim paid a car.
    std::optional<int> car;
    /// Which car of the car table went to the yard for it (0 when none).
    int carId = 0;
    Progress after;
};

Claim ClaimNextDay(const Progress& progress, const std::array<int, kDays>& rubiesPerDay);
std::array<DailyRewardState, kDays> TileStates(const Progress& progress, bool nextDayReady);

}  // namespace daily
