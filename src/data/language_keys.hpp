#pragma once
// The language keys the game's own code looks up. Screens name them through
// these constants, so that a key can be neither misspelt in code nor missing
// from lan.csv: the table checker demands a text for every one of them.

#include <span>
#include <string_view>

namespace lan {

// Car yard.
inline constexpr std::string_view kStartLevel = "lan.startLevel";  // {0}: the level to race next
inline constexpr std::string_view kNoMorePort = "lan.nomorePort";  // every parking slot is taken
inline constexpr std::string_view kNoMoreGold = "lan.nomoreGold";
inline constexpr std::string_view kNoMoreDiamond = "lan.nomoreDiamond";
inline constexpr std::string_view kNoMoreGas = "lan.nomoreGas";
inline constexpr std::string_view kYardSell = "lan.yardSell";                // the sell area's caption
inline constexpr std::string_view kYardTapToBuy = "lan.yardTapToBuy";        // the yard tutorial's first step
inline constexpr std::string_view kYardDragToMerge = "lan.yardDragToMerge";  // its second step
inline constexpr std::string_view kYardTapToStart = "lan.yardTapToStart";    // its third step
inline constexpr std::string_view kSpeedX2ForDiamonds = "lan.speed60";  // {0}: seconds of speed x2
inline constexpr std::string_view kSpeedX2ForVideo = "lan.speed120";    // {0}: seconds of speed x2
inline constexpr std::string_view kSpeedX2Full = "lan.speedFull";       // the booster runs as long as it can

// Lucky wheel.
inline constexpr std::string_view kRandMultiple = "lan.randMultiple";  // {0}: the pending prize multiplier
inline constexpr std::string_view kRandCount = "lan.randCount";        // {0}: free spins left
inline constexpr std::string_view kNextMultiple = "lan.nextMultiple";  // {0}: a prize box's multiplier
inline constexpr std::string_view kRandAddSpins = "lan.rand.addSpins";  // {0}: the spins a watched video gives

// Sign-in.
inline constexpr std::string_view kSignDay = "lan.sign.day";  // {0}: the day of the seven-day cycle

// End of race.
inline constexpr std::string_view kRaceBuff = "lan.raceBuff";  // {0}: the level's income bonus in percent
inline constexpr std::string_view kRaceTipWrecked = "lan.raceTips1";
inline constexpr std::string_view kRaceTipBeaten = "lan.raceTips2";

// In-race tutorial: the first prompt of a race, then the second; the hold
// prompt asks for the finger back after an early release.
inline constexpr std::string_view kTapAndHoldFirst = "lan.tapandhold1";
inline constexpr std::string_view kTapAndHold = "lan.tapandhold";
inline constexpr std::string_view kHold = "lan.hold";
inline constexpr std::string_view kReleaseFirst = "lan.release1";
inline constexpr std::string_view kRelease = "lan.release";

// Diamond shop.
inline constexpr std::string_view kShopDiamondCount = "lan.shopDiamondCount";  // {0}: diamonds of a pack
inline constexpr std::string_view kFirstPayDiamond = "lan.firstPayDiamond";    // {0}: diamonds of the first-pay pack
inline constexpr std::string_view kHasFirstPay = "lan.hasfirstPay";
inline constexpr std::string_view kFirstPayThanks = "lan.getremoveAd";

// Start-up screens: the home screen, the mode button, the settings, the loading popup.
inline constexpr std::string_view kHomeTitle = "lan.home.title";
inline constexpr std::string_view kHomeLevel = "lan.home.level";
inline constexpr std::string_view kHomeCar = "lan.home.car";
inline constexpr std::string_view kHomeStart = "lan.home.start";
inline constexpr std::string_view kLevelNotNumber = "lan.home.levelNotNumber";
inline constexpr std::string_view kLevelMissing = "lan.home.levelMissing";  // {0}: the level typed
inline constexpr std::string_view kCarMissing = "lan.home.carMissing";      // {0}: the car chosen
inline constexpr std::string_view kModeTapToSwitch = "lan.mode.tapToSwitch";
inline constexpr std::string_view kModeRank = "lan.mode.rank";      // {0}: the player's rank
inline constexpr std::string_view kModeLocked = "lan.mode.locked";  // {0}: challenges that unlock the mode
inline constexpr std::string_view kModeSolo = "lan.mode.solo";
inline constexpr std::string_view kModeVersus = "lan.mode.versus";
inline constexpr std::string_view kModeBest = "lan.mode.best";
inline constexpr std::string_view kSettingsTitle = "lan.settings.title";
inline constexpr std::string_view kSettingsMusic = "lan.settings.music";
inline constexpr std::string_view kSettingsSound = "lan.settings.sound";
inline constexpr std::string_view kSettingsVibration = "lan.settings.vibration";
inline constexpr std::string_view kLoading = "lan.loading";

// Missions and the daily calendar.
inline constexpr std::string_view kMissionCollectRubies = "lan.mission.collectRubies";  // {0}: rubies to collect
inline constexpr std::string_view kMissionClaim = "lan.mission.claim";
inline constexpr std::string_view kMissionUnlockMultiplayer = "lan.mission.unlockMultiplayer";
inline constexpr std::string_view kDailyDay = "lan.daily.day";  // {0}: the day of the cycle, 1 to 5
inline constexpr std::string_view kDailyClaim = "lan.daily.claim";
inline constexpr std::string_view kDailyNextIn = "lan.daily.nextIn";  // {0}: hh:mm:ss until the next day

}  // namespace lan

/// Every key above, once each.
std::span<const std::string_view> GameLanguageKeys();
