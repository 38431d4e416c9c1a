#pragma once
// The five-day ruby calendar: what the next claim pays, whether it is ready,
// and when the calendar opens by itself. Each claim pays its day and starts
// the waiting period; the calendar moves on only by claims, so a missed day
// costs nothing. Day five pays a car for the first four cycles, then rubies.
//
// The stored values are the player's to tamper with: a day or car count out
// of range is held to it, and a claim time that is missing or unreadable is
// taken as now and stored, so the waiting period runs from the moment it was
// found rather than never ending. A claim is refused unless the next day is
// ready, so a double tap (or a popup left open) pays one day; every claim is
// in the settings file before the call returns.

#include <array>
#include <cstdint>
#include <optional>

#include "data/profile_storage.hpp"
#include "foundation/scene_singleton.hpp"
#include "progression/daily_calendar.hpp"

class DailyRewardsManager : public Quorvane::SceneSingleton<DailyRewardsManager> {
public:
    static constexpr const char* TimestampKey = "DailyRewardTimestamp";
    static constexpr const char* ClaimedDayKey = "ClaimedDay";
    static constexpr const char* ClaimedCarsKey = "ClaimedCars";

    /// Rubies of days one to five; the fifth is paid once every car is won.
    std::array<int, daily::kDays> DailyRewards{10, 20, 30, 40, 50};
    /// The wait after a claim before the next day is ready.
    std::uint64_t DailyRewardsTimerSeconds = 24 * 60 * 60;

    daily::Progress Progress();
    int ClaimedCars() { return Progress().claimedCars; }
    void SetClaimedCars(int cars);

    /// Whole seconds since the last claim, never below 0.
    std::int64_t ElapsedSeconds();
    /// The next day can be claimed: its wait is over, or nothing was ever claimed.
    bool IsNextDayReady();
    std::array<DailyRewardState, daily::kDays> TileStates();

    /// Whether the calendar opens by itself as the scene starts: on the first
    /// load after the app started (or the third game), for a player who is not
    /// new, when a day is ready.
    bool ShouldOpenByItself(bool isInitialLoad, int initialGameCount, bool isNewUser);

    /// Claims the next day and pays its rubies into the profile; none when it is not ready.
    std::optional<daily::Claim> DailyRewardButtonPressed();
    /// The last claim was now.
    void SetTimestamp();

private:
    std::int64_t Timestamp();

    ProfileStorage storage_;
    std::optional<std::int64_t> timestamp_;
};
