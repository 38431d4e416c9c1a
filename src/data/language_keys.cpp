/*
 * Gathers the language keys into one compile-time array and hands it out as a read-only view, so a
 * caller can walk them without naming any.
 */
#include "data/language_keys.hpp"

#include <array>

namespace {

// Element type and length are deduced from the list. Nothing ties it to the header: a constant
// declared there but left out here still compiles, and the span simply lacks it.
constexpr std::array kGameLanguageKeys{
    lan::kStartLevel,         lan::kNoMorePort,      lan::kNoMoreGold,       lan::kNoMoreDiamond,   lan::kNoMoreGas,
    lan::kSpeedX2ForDiamonds, lan::kSpeedX2ForVideo, lan::kRandMultiple,     lan::kRandCount,       lan::kNextMultiple,
    lan::kRaceBuff,           lan::kRaceTipWrecked,  lan::kRaceTipBeaten,    lan::kTapAndHoldFirst, lan::kTapAndHold,
    lan::kHold,               lan::kReleaseFirst,    lan::kRelease,          lan::kShopDiamondCount, lan::kFirstPayDiamond,
    lan::kHasFirstPay,        lan::kFirstPayThanks,  lan::kYardSell,         lan::kYardTapToBuy,     lan::kYardDragToMerge,
    lan::kYardTapToStart,
    lan::kSpeedX2Full,
    lan::kRandAddSpins,       lan::kSignDay,
    lan::kHomeTitle,          lan::kHomeLevel,       lan::kHomeCar,          lan::kHomeStart,       lan::kLevelNotNumber,
    lan::kLevelMissing,       lan::kCarMissing,      lan::kModeTapToSwitch,  lan::kModeRank,        lan::kModeLocked,
    lan::kModeSolo,           lan::kModeVersus,      lan::kModeBest,         lan::kSettingsTitle,   lan::kSettingsMusic,
    lan::kSettingsSound,      lan::kSettingsVibration, lan::kLoading,
    lan::kMissionCollectRubies, lan::kMissionClaim, lan::kMissionUnlockMultiplayer,
    lan::kDailyDay,           lan::kDailyClaim,      lan::kDailyNextIn,
};

}  // namespace

// The array has static storage, so the span copies nothing and stays valid for the whole run.
std::span<const std::string_view> GameLanguageKeys() { return kGameLanguageKeys; }
