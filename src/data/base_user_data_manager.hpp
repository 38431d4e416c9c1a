#pragma once
// The profile store: a handful of player values (ruby balance, high score,
// experience points, last finishing rank), each under its own settings key,
// written through on every change so that nothing needs a separate save.
// The ruby balance has a real value, changed at once, and a shown value that
// the screens let catch up.

#include <string_view>

#include "data/profile_storage.hpp"
#include "foundation/scene_singleton.hpp"
#include "platform/core/signal.hpp"

class BaseUserDataManager : public Quorvane::SceneSingleton<BaseUserDataManager> {
public:
    static constexpr std::string_view NewUserKey = "IsNewUser";
    static constexpr std::string_view HighScoreKey = "HighScore";
    static constexpr std::string_view ExpPointKey = "ExpPoint";
    static constexpr std::string_view LastRankKey = "LastRank";
    static constexpr std::string_view CurrencyKey = "CurrencyKey";

    // Designer settings.
    int PointPerLevel = 100;
    float DefaultHighscore = 0;
    /// The balance of a player who has none stored; read when the store is set up.
    double DefaultCurrency = 0;

    /// Raised with the shown balance and whether it jumps there at once.
    rt::Signal<double, bool> OnVisibleCurrencyUpdate;
    /// Raised with the real balance whenever it is set.
    rt::Signal<double> OnCurrencyUpdate;

    /// True on the first run on this device.
    bool IsNewUser() const { return isNewUser_; }
    /// For this run only; SetNewUser also stores it.
    void SetIsNewUser(bool newUser) { isNewUser_ = newUser; }
    static void SetNewUser(bool isNewUser);

    float HighScore() const { return highScore_; }
    /// True, and stored, when the score reaches the high score; a tie counts as a new high score.
    bool AddNewScore(float score);
    bool AddNewScore(int score);
    /// In memory only: the stored high score stays.
    void ResetHighScore() { highScore_ = 0; }

    double Currency() const { return currency_; }
    /// A negative balance is kept as 0.
    void SetCurrency(double value);
    double VisibleCurrency() const { return visibleCurrency_; }
    void SetVisibleCurrency(double value);
    double VisibleCurrencyInstant() const { return visibleCurrency_; }
    void SetVisibleCurrencyInstant(double value);
    /// The shown balance jumps to the real one.
    void SyncCurrency() { SetVisibleCurrencyInstant(currency_); }

    /// Experience points are kept between 0 and 3.
    void AddExpPoint(float exp);
    void SetLastRanking(int rank);
    /// 0 after finishing 10th or worse in the last race, 1 after winning it, linear in between.
    float GetDifficultyRate();
    /// Whole levels the high score is worth.
    int GetLevelForPoint() const;

protected:
    void Init() override;
    /// Reads the high score once the store is first active.
    void Start() override;

    ProfileStorage& Storage() { return storage_; }

private:
    double StoredCurrency();
    void ShowCurrency(double value, bool instant);

    ProfileStorage storage_;
    bool isNewUser_ = false;
    float highScore_ = 0;
    double visibleCurrency_ = 0;
    double currency_ = 0;
};
