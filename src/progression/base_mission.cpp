/*
 * Tracks a mission's progress and its completed, skipped and claimed flags, each read on first use
 * and cached from then on. Reaching the target only makes CompletionCheck true; the completed flag
 * is set separately by CompleteMission. Flags are stored for every mission, progress only for
 * persistent ones.
 */
#include "progression/base_mission.hpp"

#include <algorithm>
#include <utility>

#include "data/saturating_int.hpp"

BaseMission::BaseMission(std::string name, std::string description, MissionsType type, bool isPersistent,
                         bool isAdditive, int target, std::string saveKey, int reward)
    : Name(std::move(name)),
      Description(std::move(description)),
      Type(type),
      IsPersistent(isPersistent),
      IsAdditive(isAdditive),
      Target(target),
      SaveKey(std::move(saveKey)),
      Reward(reward) {}

void BaseMission::Initialize() {
    if (!IsPersistent) SetCurrentValue(0);
    // The completed flag outlives the reset above, so a finished mission that isn't persistent
    // shows full progress again instead of 0.
    if (IsCompleted()) SetCurrentValue(Target);
}

void BaseMission::EnterValue(int value) {
    // Entering 3 and then 2 gives 5 when additive and 2 otherwise; the sum stops at the int limit
    // instead of overflowing.
    SetCurrentValue(IsAdditive ? data::SaturatingAdd(CurrentValue(), value) : value);
}

bool BaseMission::CompletionCheck() { return CurrentValue() >= Target; }

int BaseMission::CurrentValue() {
    if (!currentValue_) currentValue_ = IsPersistent ? std::max(0, storage_.GetInt(SaveKey, 0)) : 0;
    return *currentValue_;
}

bool BaseMission::IsCompleted() { return ReadFlag(completed_, "Completed"); }
bool BaseMission::IsSkipped() { return ReadFlag(skipped_, "Skipped"); }
bool BaseMission::IsClaimed() { return ReadFlag(claimed_, "Claimed"); }

void BaseMission::CompleteMission() {
    if (!IsCompleted()) WriteFlag(completed_, "Completed");
}

void BaseMission::MarkSkipped() { WriteFlag(skipped_, "Skipped"); }

void BaseMission::ClaimReward() { WriteFlag(claimed_, "Claimed"); }

bool BaseMission::ReadFlag(CachedFlag& flag, const char* suffix) {
    // Each flag has its own key, SaveKey plus the suffix; a missing entry reads as 0 and so as not
    // set.
    if (!flag.value) flag.value = storage_.GetInt(SaveKey + suffix, 0) == 1;
    return *flag.value;
}

void BaseMission::WriteFlag(CachedFlag& flag, const char* suffix) {
    flag.value = true;
    storage_.SetInt(SaveKey + suffix, 1);
}

void BaseMission::SetCurrentValue(int value) {
    // Negative values become 0 before they are cached or stored.
    currentValue_ = std::max(0, value);
    if (IsPersistent) storage_.SetInt(SaveKey, *currentValue_);
}
