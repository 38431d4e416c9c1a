#pragma once
// The racing game's profile store: on top of the balance and high score it
// keeps the player's rank and experience, the car and level last chosen,
// counters of game starts and played time, and a few once-only flags. Values
// marked "read once" come from the settings the first time they are asked for;
// the others are read at every access. Every set is written through at once.

#include <optional>
#include <string_view>

#include "data/base_user_data_manager.hpp"
#include "race/car_setup_list.hpp"

class CarUserDataManager : public BaseUserDataManager {
public:
    static constexpr std::string_view PlayCounterKey = "PlayCounter";
    static constexpr std::string_view TutorialShownKey = "TutorialShown";
    static constexpr std::string_view GameplayTimeKey = "GameplayTime";
    static constexpr std::string_view WillShowVIPMarketKey = "IsVIPShown";
    static constexpr std::string_view WillShowVIPPopupKey = "IsVIPPopupShown";

    /// The scene's profile store when it is this kind, else nullptr.
    static CarUserDataManager* Instance();

    // Designer settings.
    /// Read by the daily rewards.
    int InitialGameCount = 0;
    /// Every car's setup for a race, in car-id order: car n is entry n − 1.
    ReorderableListCar carDetails;
    /// Spaces the subscription offer between races; kept in memory only.
    int ShowVIPPopupGameCounter = 0;

    int PlayCounter();
    void SetPlayCounter(int count);
    bool IsTutorialShown();
    void SetIsTutorialShown(bool shown);

    /// Read from the settings once the store is first active.
    int SelectedCarId() const { return selectedCarId_; }
    void SetSelectedCarId(int carId);
    int SelectedLevelId() const { return selectedLevelId_; }
    void SetSelectedLevelId(int levelId);
    /// The setup of the selected car, or null when carDetails has none.
    CarSetup* GetCurrentCarSetup();

    /// Played seconds; read once.
    int GameplayTime();
    void SetGameplayTime(int seconds);
    /// Read once.
    bool WillShowVIPMarket();
    void SetWillShowVIPMarket(bool willShow);
    /// Read once.
    bool WillShowVIPPopup();
    void SetWillShowVIPPopup(bool willShow);
    /// Memory only; true once the store is first active.
    bool WillShowRoutineVIPPopup() const { return willShowRoutineVIPPopup_; }
    void SetWillShowRoutineVIPPopup(bool willShow) { willShowRoutineVIPPopup_ = willShow; }

    /// Experience toward the next rank; read once the store is first active.
    double Experience() const { return experience_; }
    /// Negative experience counts as 0. Each time the experience covers what
    /// the current rank requires, the rank rises and that much is spent; all
    /// rank-ups of one call spend what the starting rank requires.
    void SetExperience(double experience);
    /// The player's rank, from 1; read once.
    int CurrentRank();
    /// The scene's profile rank, or the first rank in a scene without a profile store.
    static int PlayerRank();
    void SetCurrentRank(int rank);
    /// Experience the current rank requires to rise: 30 at rank 1, growing to 300 from rank 8 on.
    int GetRequiredExperience();
    /// How full the experience bar is drawn: never quite empty, at most full.
    float GetFillRatio();

    bool IsMultiplierUnlocked();
    void SetIsMultiplierUnlocked(bool unlocked);
    bool HasPlayedMultiplayer();
    void SetHasPlayedMultiplayer(bool played);

protected:
    void Start() override;

private:
    int selectedCarId_ = 0;
    int selectedLevelId_ = 0;
    std::optional<int> gameplayTime_;
    std::optional<bool> willShowVIPMarket_;
    std::optional<bool> willShowVIPPopup_;
    bool willShowRoutineVIPPopup_ = false;
    double experience_ = 0;
    std::optional<int> currentRank_;
};
