#pragma once
// What the two race result screens share about their claim buttons: the
// normal claim and the triple claim pop in one after the other, the triple
// is free on the first levels and otherwise costs a rewarded video, and the
// triple button works only while a video is ready (also where it is free).
// A claim is saved and flushed at once, so a kill right after it loses
// nothing and a start after it never pays it again.

#include <functional>

#include "platform/core/routine.hpp"

namespace rt {
class Button;
}  // namespace rt

class DataManager;

namespace Quorvane {
class BaseBehaviour;
}  // namespace Quorvane

namespace race_result_claims {

inline constexpr float kPopInSeconds = 0.2f;

/// The triple claim needs no video while the record's level less one is
/// below the base table's maxX3SkipLv. The completed screen has advanced the
/// record to the next level by the time it is pressed, so there it is the
/// level just finished that counts; on the failed screen, the level before.
bool TripleIsFree(const DataManager& data, int recordLevelId);

/// Both buttons folded to nothing, to pop in as the screen appears.
void Fold(rt::Button* reward, rt::Button* rewardX3);
/// The triple button pops in at once, the normal one `normalDelaySeconds` later.
rt::Routine PopIn(rt::Button* reward, rt::Button* rewardX3, float normalDelaySeconds);
/// Each frame: the triple button is pressable exactly while a video is ready.
void UpdateInteractable(rt::Button* reward, rt::Button* rewardX3);

/// Asks for a rewarded video; `outcome(true)` once it was watched to the end,
/// `outcome(false)` when it was not, or failed to show. Nothing reaches a
/// screen that is gone by then.
void AskForVideo(Quorvane::BaseBehaviour& screen, std::function<void(bool watched)> outcome);

/// The record with a claim paid into it: saved (stamping the offline clock), then flushed.
void SaveClaim(DataManager& data);

}  // namespace race_result_claims
