#pragma once
// What a finished race pays as the player goes home from its end screen. A
// completed level pays the yard's income rate times the level's goldTimes,
// plus the level's diamonds, and opens the next level; a failed one pays the
// a hundredth of the same gold (rounded down) for each whole percent of the
// road the player's car covered.
// The claim is saved and flushed at once: a reward must not be lost, nor
// paid again by a start that found the old record.

#include "foundation/big_amount.hpp"

class DataManager;

struct RaceReward {
    Quorvane::BigAmount gold;
    int diamond = 0;
};

/// The reward of level `levelId` for a race completed or failed at
/// `progress` (0 to 1 of the road; ignored when completed).
RaceReward RewardOf(const DataManager& data, int levelId, bool completed, float progress);

/// Pays the reward of the record's current level and, when completed,
/// advances curLvId (reporting "HighLevel<n>"). Saves the record.
RaceReward ClaimRaceReward(DataManager& data, bool completed, float progress);
