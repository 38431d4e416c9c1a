/*
 * Works out what a race pays and books it in the player's record. The claim reads the current
 * level's reward first, adds it, and only then moves a completed race on to the next level and
 * saves.
 */
#include "screens/race_claim.hpp"

#include <algorithm>
#include <cmath>

#include "data/data_manager.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"

namespace {

// A failed race pays in whole percents of the road, rounded down: a hundredth
// of the full reward, rounded down, for each percent covered.
Quorvane::BigAmount ShareOf(const Quorvane::BigAmount& whole, float progress) {
    // Infinity and NaN both count as 0; clamp alone would let a NaN through to the cast.
    const float share = std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f);
    const auto percent = static_cast<int>(share * 100);
    // Dividing first drops the remainder: 250 gold at progress 0.375 gives 250 / 100 = 2, times 37
    // = 74.
    return whole / Quorvane::BigAmount(100) * Quorvane::BigAmount(percent);
}

}  // namespace

RaceReward RewardOf(const DataManager& data, int levelId, bool completed, float progress) {
    const DataManager::Level& level = data.GetLevelByID(levelId);
    const Quorvane::BigAmount full = data.GetHangUpRate() * Quorvane::BigAmount(level.goldTimes);
    if (completed) return {full, level.diamond};
    return {ShareOf(full, progress), 0};
}

RaceReward ClaimRaceReward(DataManager& data, bool completed, float progress) {
    DataManager::UserData& record = data.userData();
    const RaceReward reward = RewardOf(data, record.curLvId, completed, progress);
    record.gold += reward.gold;
    record.diamond += reward.diamond;
    if (completed) {
        ++record.curLvId;
        // Reports the level just opened: completing level 4 sends 5.
        Analytics::SendDesignEvent(analytics_events::HighLevel(record.curLvId));
    }
    data.SaveNow();
    return reward;
}
