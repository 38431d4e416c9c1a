#pragma once
// The five-day ruby calendar: what the next claim pays, whether it is ready,
// and when the calendar opens by itself. Each claim pays its day and starts
// the waiting period; the calendar moves on only by claims, so a missed day
// costs nothing. Day five pays a car for the first four cycles, then rubies.
// The car is a real one: two below the best car reached (the first car at
// least), so it is worth having and never jumps ahead of the merges. It goes
// to the yard's lowest free slot, or waits in the record while the board is
// full, in the same save as the claim.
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
    /// Whole seconds until the next day is ready; 0 once it is.
    std::int64_t SecondsToNextDay();
    std::array<DailyRewardState, daily::kDays> TileStates();

    /// Whether the calendar opens by itself as the scene starts: on the first
    /// load after the app started (or the third game), for a player who is not
    /// new, when a day is ready.
    bool ShouldOpenByItself(bool isInitialLoad, int initialGameCount, bool isNewUser);

    /// The car the next day-five claim would give: none once every car is
    /// won, or while the record is not loaded.
    std::optional<int> NextCarId();

    /// Claims the next day and pays its rubies into the profile, or its car
    /// into the yard's record; none when it is not ready (or a car is due and
    /// there is no record to take it).
    std::optional<daily::Claim> DailyRewardButtonPressed();
    /// The last claim was now.
    void SetTimestamp();

private:
    std::int64_t Timestamp();

    ProfileStorage storage_;
    std::optional<std::int64_t> timestamp_;
};
