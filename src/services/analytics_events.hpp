#pragma once
// Every analytics id the game sends, by screen. Ids are fixed words joined by
// colons, screen first, then action; a number inside an id is written in
// decimal with no separator ("Level" + 12 = "Level12", "UseCar" + 3 + ":Start"
// = "UseCar3:Start"). The words are the ones the analytics dashboards were
// set up with, misspellings included ("RaceEndComlete", "Orlimbo"): they
// must not be corrected here.

#include <string>
#include <string_view>

namespace analytics_events {

// Currencies and item types of resource events.
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kGas = "Gas";
inline constexpr std::string_view kItemLevel = "Level";
inline constexpr std::string_view kItemRaceEnd = "RaceEnd";
inline constexpr std::string_view kItemNewCar = "NewCar";
inline constexpr std::string_view kItemBuyCar = "BuyCar";
inline constexpr std::string_view kItemOffline = "Offline";
inline constexpr std::string_view kItemSpeedX2 = "SpeedX2";
inline constexpr std::string_view kItemExchangeGas = "ExchangeGas";
inline constexpr std::string_view kItemRand = "Rand";
inline constexpr std::string_view kItemInit = "Init";
inline constexpr std::string_view kItemTimeAddGas = "TimeAddGas";
/// A purchase's item type: the store it went through.
inline constexpr std::string_view kItemGooglePlay = "GooglePlay";
inline constexpr std::string_view kItemIAP = "IAP";

// Stages appended to numbered ids.
inline constexpr std::string_view kStart = ":Start";
inline constexpr std::string_view kComplete = ":Complete";
inline constexpr std::string_view kFail = ":Fail";
inline constexpr std::string_view kEnd = ":End";

/// "Level12": a level's progression name.
std::string Level(int levelId);
/// "UseCar3:Start": the car a race was started, completed or failed with.
std::string UseCar(int carId, std::string_view stage);
/// "HighLevel8": the level the player advanced to.
std::string HighLevel(int levelId);
/// "HighCar5": the new-car screen opened for this car.
std::string HighCar(int carId);
/// "InGameTutorial1:Start": the n-th showing of the in-race tutorial.
std::string InGameTutorial(int showing, std::string_view stage);
/// "ExChange:3": a gas exchange of that many units was done.
std::string ExChange(int exchanges);

// The race.
inline constexpr std::string_view kRaceStart = "RaceStart";
inline constexpr std::string_view kRaceEndCompleteNormal = "RaceEndComlete:Normal";
inline constexpr std::string_view kRaceEndCompleteX3Click = "RaceEndComlete:X3Click";
inline constexpr std::string_view kRaceEndCompleteX3Reward = "RaceEndComlete:X3Reward";
inline constexpr std::string_view kRaceEndCompleteSkipX3Reward = "RaceEndComlete:SkipX3Reward";
inline constexpr std::string_view kRaceEndFailNormal = "RaceEndFail:Normal";
inline constexpr std::string_view kRaceEndFailX3Click = "RaceEndFail:X3Click";
inline constexpr std::string_view kRaceEndFailX3Reward = "RaceEndFail:X3Reward";
inline constexpr std::string_view kRaceEndFailSkipX3Reward = "RaceEndFail:SkipX3Reward";
inline constexpr std::string_view kReliveAdClick = "Relive:AdClick";
inline constexpr std::string_view kReliveAdEnd = "Relive:AdEnd";
inline constexpr std::string_view kReliveSkip = "Relive:Skip";

// The car yard's tutorial, each sent once as its step advances.
inline constexpr std::string_view kTutorialBuyCar = "Tutorial:BuyCar";
inline constexpr std::string_view kTutorialMerge = "Tutorial:Orlimbo";
inline constexpr std::string_view kTutorialTapToStart = "Tutorial:TapToStart";

// New cars and the car shop.
inline constexpr std::string_view kNewCarNormal = "NewCar:Normal";
inline constexpr std::string_view kNewCarAdClick = "NewCar:AdClick";
inline constexpr std::string_view kNewCarAdEnd = "NewCar:AdEnd";
inline constexpr std::string_view kCarShopOpen = "CarShop:Open";
inline constexpr std::string_view kCarShopDiamond = "CarShop:Diamond";
inline constexpr std::string_view kCarShopAdClick = "CarShop:AdClick";
inline constexpr std::string_view kCarShopAdEnd = "CarShop:AdEnd";

// Idle income.
inline constexpr std::string_view kOfflineClose = "Offline:Close";
inline constexpr std::string_view kOfflineDiamond = "Offline:Diamond";
inline constexpr std::string_view kOfflineAdClick = "Offline:AdClick";
inline constexpr std::string_view kOfflineAdEnd = "Offline:AdEnd";
inline constexpr std::string_view kSpeedX2Close = "SpeedX2:Close";
inline constexpr std::string_view kSpeedX2Diamond = "SpeedX2:Diamond";
inline constexpr std::string_view kSpeedX2AdClick = "SpeedX2:AdClick";
inline constexpr std::string_view kSpeedX2AdEnd = "SpeedX2:AdEnd";
inline constexpr std::string_view kGoldPanelOpen = "GoldPanel:Open";
inline constexpr std::string_view kGoldPanelClose = "GoldPanel:Close";
inline constexpr std::string_view kGoldPanelAdClick = "GoldPanel:AdClick";
inline constexpr std::string_view kGoldPanelAdEnd = "GoldPanel:AdEnd";

// The lucky wheel and its boxes.
inline constexpr std::string_view kRandOpen = "Rand:Open";
inline constexpr std::string_view kRandTurn = "Rand:Turn";
inline constexpr std::string_view kRandAdd3Click = "Rand:Add3Click";
inline constexpr std::string_view kRandAdd3End = "Rand:Add3End";
inline constexpr std::string_view kRandGetBox = "Rand:GetBox";
inline constexpr std::string_view kRandBoxAdClick = "Rand:BoxAdClick";
inline constexpr std::string_view kRandBoxAdEnd = "Rand:BoxAdEnd";
inline constexpr std::string_view kRandClose = "Rand:Close";

// Sign-in.
inline constexpr std::string_view kSignNormal = "Sign:Normal";
inline constexpr std::string_view kSignAdClick = "Sign:AdClick";
inline constexpr std::string_view kSignAdEnd = "Sign:AdEnd";

}  // namespace analytics_events
