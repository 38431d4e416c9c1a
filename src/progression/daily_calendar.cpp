#include "progression/daily_calendar.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace daily {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
/// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

std::int64_t TicksSince1601(double utcSecondsSince1970) {
    const double seconds = std::floor(utcSecondsSince1970) + static_cast<double>(kSecondsFrom1601To1970);
    constexpr double kLatest = static_cast<double>(std::numeric_limits<std::int64_t>::max() / kTicksPerSecond);
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::min(seconds, kLatest)) * kTicksPerSecond;
}

std::string TicksText(std::int64_t ticks) { return std::to_string(ticks); }

std::optional<std::int64_t> ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '-') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, ticks);
    if (error != std::errc() || stop != end) return std::nullopt;
    return ticks;
}

std::int64_t ElapsedSeconds(std::int64_t claimTicks, double nowUtcSeconds) {
    const std::int64_t nowTicks = TicksSince1601(nowUtcSeconds);
    return nowTicks > claimTicks ? (nowTicks - claimTicks) / kTicksPerSecond : 0;
}

Claim ClaimNextDay(const Progress& progress, const std::array<int, kDays>& rubiesPerDay) {
    Claim claim;
    claim.day = progress.claimedDay;
    claim.after = progress;
    if (progress.claimedDay < kDays - 1) {
        claim.rubies = rubiesPerDay[progress.claimedDay];
        claim.after.claimedDay = progress.claimedDay + 1;
        return claim;
    }
    if (progress.NextDayIsCar()) {
        claim.car = progress.claimedCars;
        claim.after.claimedCars = progress.claimedCars + 1;
    } else {
        claim.rubies = rubiesPerDay[kDays - 1];
    }
    claim.after.claimedDay = 0;
    return claim;
}

std::array<DailyRewardState, kDays> TileStates(const Progress& progress, bool nextDayReady) {
    std::array<DailyRewardState, kDays> states{};
    for (int day = 0; day < kDays; ++day) {
        if (day < progress.claimedDay) {
            states[day] = DailyRewardState::Claimed;
        } else if (day == progress.claimedDay && (nextDayReady || progress.IsFirstEver())) {
            states[day] = DailyRewardState::Ready;
        } else {
            states[day] = DailyRewardState::Waiting;
        }
    }
    return states;
}

}  // namespace daily
