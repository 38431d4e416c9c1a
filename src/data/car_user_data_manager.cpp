/*
 * The racing values are layered on the base profile: Start loads the base's high score first, then
 * the selections and the experience, while the optional members are filled from the settings at
 * their first read. Once filled, such a member answers later reads, so a change must go through
 * its setter to be seen. SetExperience ties rank and experience together: the current rank sets
 * the price, the quotient raises the rank and the remainder stays as experience. The rank must
 * therefore be changed with that remainder in mind, since GetFillRatio measures it against the new
 * requirement.
 */
#include "data/car_user_data_manager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/system/log.hpp"

namespace {

constexpr std::string_view kSelectedCarKey = "LastSelectedCarIndex";
constexpr std::string_view kSelectedLevelKey = "LastSelectedLevelIndex";
constexpr std::string_view kCurrentRankKey = "pomerlyn.currentRank";
constexpr std::string_view kExperienceKey = "pomerlyn.experience";
constexpr std::string_view kMultiplierUnlockedKey = "pomerlyn.IsMultiplierUnlocked";
constexpr std::string_view kPlayedMultiplayerKey = "pomerlyn.HasPlayedMultiplayer";

constexpr int kFirstCarId = 4;
constexpr int kFirstLevelId = 1;
constexpr int kFirstRank = 1;

}  // namespace

CarUserDataManager* CarUserDataManager::Instance() {
    // dynamic_cast passes null through, so a scene without a store and a scene with only the base
    // store both give null, and callers must check.
    return dynamic_cast<CarUserDataManager*>(BaseUserDataManager::Instance());
}

void CarUserDataManager::Start() {
    BaseUserDataManager::Start();
    // Going through the setter writes the value straight back, so a first start leaves car 4 and
    // level 1 in the settings.
    SetSelectedCarId(Storage().GetInt(kSelectedCarKey, kFirstCarId));
    SetSelectedLevelId(Storage().GetInt(kSelectedLevelKey, kFirstLevelId));
    experience_ = Storage().GetDecimal(kExperienceKey, 0);
    willShowRoutineVIPPopup_ = true;
}

int CarUserDataManager::PlayCounter() { return Storage().GetInt(PlayCounterKey, 0); }

void CarUserDataManager::SetPlayCounter(int count) { Storage().SetInt(PlayCounterKey, count); }

bool CarUserDataManager::IsTutorialShown() { return Storage().GetBool(TutorialShownKey, false); }

void CarUserDataManager::SetIsTutorialShown(bool shown) { Storage().SetBool(TutorialShownKey, shown); }

void CarUserDataManager::SetSelectedCarId(int carId) {
    selectedCarId_ = carId;
    Storage().SetInt(kSelectedCarKey, carId);
}

void CarUserDataManager::SetSelectedLevelId(int levelId) {
    selectedLevelId_ = levelId;
    Storage().SetInt(kSelectedLevelKey, levelId);
}

CarSetup* CarUserDataManager::GetCurrentCarSetup() {
    // The match is on Id, not on position, so a gap or another order in carDetails does no harm.
    // The pointer returned refers into carDetails and is good only while that entry stays in
    // place.
    const auto found = std::ranges::find(carDetails, selectedCarId_, &CarSetup::Id);
    return found == carDetails.end() ? nullptr : &*found;
}

int CarUserDataManager::GameplayTime() {
    // An empty optional means "not read yet", which keeps a stored 0 from being read again at
    // every call.
    if (!gameplayTime_) gameplayTime_ = Storage().GetInt(GameplayTimeKey, 0);
    return *gameplayTime_;
}

void CarUserDataManager::SetGameplayTime(int seconds) {
    gameplayTime_ = seconds;
    Storage().SetInt(GameplayTimeKey, seconds);
}

bool CarUserDataManager::WillShowVIPMarket() {
    if (!willShowVIPMarket_) willShowVIPMarket_ = Storage().GetBool(WillShowVIPMarketKey, false);
    return *willShowVIPMarket_;
}

void CarUserDataManager::SetWillShowVIPMarket(bool willShow) {
    willShowVIPMarket_ = willShow;
    Storage().SetBool(WillShowVIPMarketKey, willShow);
}

bool CarUserDataManager::WillShowVIPPopup() {
    // A missing key reads as true here, but as false for the market flag. The value stored is
    // willShow itself, not inverted, although the key's text suggests otherwise.
    if (!willShowVIPPopup_) willShowVIPPopup_ = Storage().GetBool(WillShowVIPPopupKey, true);
    return *willShowVIPPopup_;
}

void CarUserDataManager::SetWillShowVIPPopup(bool willShow) {
    willShowVIPPopup_ = willShow;
    Storage().SetBool(WillShowVIPPopupKey, willShow);
}

void CarUserDataManager::SetExperience(double experience) {
    // Negative amounts and NaN both become 0 here, which leaves infinity as the one value to
    // refuse; fmod would turn it into NaN.
    const double total = experience > 0 ? experience : 0.0;
    if (std::isinf(total)) {
        rt::Log::Error("CarUserDataManager: experience must be a finite amount");
        return;
    }
    // Read before the rank moves, so every rank-up in this call costs the same. At rank 1 the
    // price is 30: a total of 95 leaves 5 and gives three rank-ups, to rank 4. The price is at
    // least 30, so the divisions below are never by zero.
    const double required = GetRequiredExperience();
    // fmod is exact, so this is what subtracting the requirement once per rank-up leaves.
    experience_ = std::fmod(total, required);
    // Rounding removes any small error of the division, which a plain cast could turn into one
    // rank too few.
    const double rankUps = std::round((total - experience_) / required);
    // The sum is capped while still a double, because casting a value beyond the int range is
    // undefined.
    if (rankUps > 0) SetCurrentRank(static_cast<int>(std::min<double>(CurrentRank() + rankUps, INT_MAX)));
    Storage().SetDecimal(kExperienceKey, experience_);
}

int CarUserDataManager::CurrentRank() {
    if (!currentRank_) currentRank_ = Storage().GetInt(kCurrentRankKey, kFirstRank);
    return *currentRank_;
}

int CarUserDataManager::PlayerRank() {
    CarUserDataManager* profile = Instance();
    return profile ? profile->CurrentRank() : kFirstRank;
}

void CarUserDataManager::SetCurrentRank(int rank) {
    currentRank_ = rank;
    Storage().SetInt(kCurrentRankKey, rank);
}

int CarUserDataManager::GetRequiredExperience() {
    constexpr double kAtFirstRank = 30;
    constexpr double kGrowth = 10 * 0.5;
    constexpr double kCap = 300;
    const double rank = CurrentRank();
    // Rank 2 needs 2 * 1 * 5 + 30 = 40, rank 7 needs 240, and rank 8 would need 310 but is held at
    // 300. Working in double keeps the product from overflowing for a very high rank.
    return static_cast<int>(std::min(kCap, rank * (rank - 1) * kGrowth + kAtFirstRank));
}

float CarUserDataManager::GetFillRatio() {
    constexpr double kLeastShown = 0.05;  // an empty bar would look broken
    // At rank 2, 10 points of the required 40 fill a quarter of the bar; anything under 2 points
    // is drawn as 0.05.
    const double ratio = std::clamp(experience_ / GetRequiredExperience(), 0.0, 1.0);
    return static_cast<float>(std::max(ratio, kLeastShown));
}

bool CarUserDataManager::IsMultiplierUnlocked() { return Storage().GetBool(kMultiplierUnlockedKey, false); }

void CarUserDataManager::SetIsMultiplierUnlocked(bool unlocked) { Storage().SetBool(kMultiplierUnlockedKey, unlocked); }

bool CarUserDataManager::HasPlayedMultiplayer() { return Storage().GetBool(kPlayedMultiplayerKey, false); }

void CarUserDataManager::SetHasPlayedMultiplayer(bool played) { Storage().SetBool(kPlayedMultiplayerKey, played); }
