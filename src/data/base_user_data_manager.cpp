/*
 * Player values are held in members and written to the settings by the setters; the shown balance
 * lives in memory alone. Init settles the new-user flag and the balance first and raises both
 * currency signals, while the high score is read later, in Start. AddNewScore belongs after Start,
 * because until then it compares with 0 instead of the stored high score. Experience points and
 * the last rank have no member and are read from the settings at each use.
 */
#include "data/base_user_data_manager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/system/log.hpp"

void BaseUserDataManager::SetNewUser(bool isNewUser) {
    const int stored = isNewUser ? 0 : 1;
    if (BaseUserDataManager* self = Instance()) {
        self->isNewUser_ = isNewUser;
        self->storage_.SetInt(NewUserKey, stored);
    } else {
        // With no profile in the scene the flag still reaches the settings for the next one.
        ProfileStorage().SetInt(NewUserKey, stored);
    }
}

bool BaseUserDataManager::AddNewScore(float score) {
    if (score < highScore_) return false;
    highScore_ = score;
    storage_.SetFloat(HighScoreKey, highScore_);
    return true;
}

bool BaseUserDataManager::AddNewScore(int score) { return AddNewScore(static_cast<float>(score)); }

void BaseUserDataManager::SetCurrency(double value) {
    // NaN fails the comparison too, so it is stored as 0 like a negative amount.
    currency_ = value > 0 ? value : 0.0;
    storage_.SetDecimal(CurrencyKey, currency_);
    OnCurrencyUpdate.Invoke(currency_);
}

void BaseUserDataManager::SetVisibleCurrency(double value) { ShowCurrency(value, false); }

void BaseUserDataManager::SetVisibleCurrencyInstant(double value) { ShowCurrency(value, true); }

void BaseUserDataManager::ShowCurrency(double value, bool instant) {
    visibleCurrency_ = value;
    OnVisibleCurrencyUpdate.Invoke(value, instant);
}

void BaseUserDataManager::AddExpPoint(float exp) {
    storage_.SetFloat(ExpPointKey, std::clamp(storage_.GetFloat(ExpPointKey, 0) + exp, 0.0f, 3.0f));
}

void BaseUserDataManager::SetLastRanking(int rank) { storage_.SetInt(LastRankKey, rank); }

float BaseUserDataManager::GetDifficultyRate() {
    constexpr int kWinner = 1;
    constexpr int kBackOfTheField = 10;
    // No stored rank counts as 10th, and the clamp keeps the rate within 0 to 1. A 4th place gives
    // (10 - 4) / 9, about 0.67.
    const int rank = std::clamp(storage_.GetInt(LastRankKey, kBackOfTheField), kWinner, kBackOfTheField);
    return static_cast<float>(kBackOfTheField - rank) / (kBackOfTheField - kWinner);
}

int BaseUserDataManager::GetLevelForPoint() const {
    if (PointPerLevel <= 0) {
        rt::Log::Error("BaseUserDataManager: PointPerLevel must be positive");
        return 0;
    }
    return static_cast<int>(std::floor(highScore_ / static_cast<float>(PointPerLevel)));
}

void BaseUserDataManager::Init() {
    // The stored number is the flag inverted: 0 or a missing key means new. The key is set to 1
    // right after, so the next run sees a known player while isNewUser_ keeps this run's answer.
    isNewUser_ = storage_.GetInt(NewUserKey, 0) == 0;
    storage_.SetInt(NewUserKey, 1);
    SetCurrency(StoredCurrency());
    SyncCurrency();
}

void BaseUserDataManager::Start() { highScore_ = storage_.GetFloat(HighScoreKey, DefaultHighscore); }

double BaseUserDataManager::StoredCurrency() {
    // The balance is decimal text, but some stores kept it as a whole number
    // under the same key; those read as "0" text.
    if (storage_.GetString(CurrencyKey, "0") != "0") return storage_.GetDecimal(CurrencyKey, DefaultCurrency);
    // The default is for a missing key only, so a balance spent down to 0 is not refilled.
    return storage_.HasKey(CurrencyKey) ? storage_.GetInt(CurrencyKey, 0) : DefaultCurrency;
}
