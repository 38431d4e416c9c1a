#include "progression/daily_rewards_manager.hpp"

#include <algorithm>

#include "data/base_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/record_board.hpp"
#include "platform/system/clock.hpp"
#include "platform/system/settings_store.hpp"

daily::Progress DailyRewardsManager::Progress() {
    return {.claimedDay = std::clamp(storage_.GetInt(ClaimedDayKey, 0), 0, daily::kDays - 1),
            .claimedCars = std::clamp(storage_.GetInt(ClaimedCarsKey, 0), 0, daily::kCars)};
}

void DailyRewardsManager::SetClaimedCars(int cars) { storage_.SetInt(ClaimedCarsKey, std::clamp(cars, 0, daily::kCars)); }

std::int64_t DailyRewardsManager::ElapsedSeconds() {
    return daily::ElapsedSeconds(Timestamp(), rt::Clock::UtcSecondsSince1970());
}

bool DailyRewardsManager::IsNextDayReady() {
    if (Progress().IsFirstEver()) return true;
    return static_cast<std::uint64_t>(ElapsedSeconds()) >= DailyRewardsTimerSeconds;
}

std::int64_t DailyRewardsManager::SecondsToNextDay() {
    if (IsNextDayReady()) return 0;
    return static_cast<std::int64_t>(DailyRewardsTimerSeconds - static_cast<std::uint64_t>(ElapsedSeconds()));
}

std::array<DailyRewardState, daily::kDays> DailyRewardsManager::TileStates() {
    return daily::TileStates(Progress(), IsNextDayReady());
}

bool DailyRewardsManager::ShouldOpenByItself(bool isInitialLoad, int initialGameCount, bool isNewUser) {
    constexpr int kGameThatShowsTheCalendar = 3;
    const bool thirdGame = initialGameCount == kGameThatShowsTheCalendar;
    if (!isInitialLoad && !thirdGame) return false;
    if (isNewUser && !thirdGame) return false;
    return IsNextDayReady();
}

std::optional<int> DailyRewardsManager::NextCarId() {
    constexpr int kLevelsBelowTheBest = 2;
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init() || Progress().claimedCars >= daily::kCars) return std::nullopt;
    return std::max(1, data->record.userData.carLv - kLevelsBelowTheBest);
}

// The calendar's keys, the car and the balance share the settings file, so
// one flush puts them on disk together. The day is marked claimed before it
// pays: the store's own background commit may land between two writes, and
// then the day is taken rather than paid twice.
std::optional<daily::Claim> DailyRewardsManager::DailyRewardButtonPressed() {
    BaseUserDataManager* profile = BaseUserDataManager::Instance();
    if (!profile || !IsNextDayReady()) return std::nullopt;
    daily::Claim claim = daily::ClaimNextDay(Progress(), DailyRewards);
    const std::optional<int> carId = claim.car ? NextCarId() : std::nullopt;
    if (claim.car && !carId) return std::nullopt;
    storage_.SetInt(ClaimedDayKey, claim.after.claimedDay);
    storage_.SetInt(ClaimedCarsKey, claim.after.claimedCars);
    SetTimestamp();
    if (carId) {
        claim.carId = *carId;
        DataManager& data = *DataManager::Instance();
        data::GiveCar(data.record, *carId);
        data.Save(false);
    }
    if (claim.rubies > 0) profile->SetCurrency(profile->Currency() + claim.rubies);
    if (rt::SettingsStore* store = rt::SettingsStore::Current()) store->Flush();
    return claim;
}

void DailyRewardsManager::SetTimestamp() {
    timestamp_ = daily::TicksSince1601(rt::Clock::UtcSecondsSince1970());
    storage_.SetString(TimestampKey, daily::TicksText(*timestamp_));
}

std::int64_t DailyRewardsManager::Timestamp() {
    if (timestamp_) return *timestamp_;
    if (auto stored = daily::ParseTicks(storage_.GetString(TimestampKey, ""))) {
        timestamp_ = *stored;
    } else {
        SetTimestamp();
    }
    return *timestamp_;
}
