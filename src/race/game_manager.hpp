#pragma once
// The life of a race, once per scene: the start countdown, the race flags the
// cars read, the choice at the end between offering a continue and showing
// the end screen, the restart after a watched continue and the way back to
// the car yard. It is the race host of the scene while it is active, and
// keeps the rainbow paint's hue and a few helpers for the ruby balance.
//
//   car yard --StartGame--> counting down (3.7 s, CountdownSchedule) --> racing --EndRace-->
//     first crash, video ready: continue offer (time frozen)
//         --watched--> RestartGame --> counting down ...
//         --declined--> EndRace(true) --> end screen
//     otherwise: end screen --BackHome--> car yard
//
// A race offers at most one continue, only after a crash (or a stop short of
// the finish line), and only when a rewarded video is ready.
//
// Scene references may be missing: what is missing is skipped. The screens
// that close a race listen to OnShowEndScreen and OnOfferContinue; whoever
// put the scene together wires the continue offer's answers back
// (RestartGame, EndRace(true)), and the end screen's claims call BackHome.

#include <vector>

#include "foundation/scene_singleton.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"
#include "race/race_host.hpp"

namespace rt {
class Object;
}  // namespace rt

class Car;
class Currency;
class GameSettings;
class Shake;
class Tutorial;

class GameManager : public Quorvane::SceneSingleton<GameManager>, public RaceHost {
public:
    /// How long a crash shakes the camera.
    static constexpr float kCrashShakeSeconds = 0.2f;
    /// The ruby balance of a developer build (GameSettings::IsAdmin).
    static constexpr int kAdminCurrency = 100000000;

    // Scene references.
    /// The car yard's camera and the race camera, shown one at a time.
    rt::Ref<rt::Object> mergeCameraTrans;
    rt::Ref<rt::Object> raceCameraTrans;
    /// The race camera's shake.
    rt::Ref<Shake> shake;
    /// The home screen and the car yard screen (their canvas groups are made
    /// opaque and interactive on the way back).
    rt::Ref<rt::Object> homePanel;
    rt::Ref<rt::Object> mainPanel;
    /// The race HUD.
    rt::Ref<rt::Object> gamePanel;
    /// The countdown display, which animates itself while shown.
    rt::Ref<rt::Object> countDown;
    rt::Ref<::GameSettings> GameSettings;
    /// The ruby balance on screen.
    rt::Ref<Currency> CurrencyPanel;
    /// The in-race tutorial's prompts; without them the first level teaches nothing.
    rt::Ref<::Tutorial> Tutorial;

    // What the race's closing screens listen to.
    /// The end screen is chosen: completed (crossed the finish line) or
    /// failed, with the final ranking, leader first.
    rt::Signal<bool, const std::vector<rt::Ref<Car>>&> OnShowEndScreen;
    /// A continue is offered, with time frozen. Without a listener no
    /// continue is offered: the end screen comes at once.
    rt::Signal<> OnOfferContinue;

    // The race flags, for one race and its restart.
    /// The ranking when the end screen was chosen, leader first.
    std::vector<rt::Ref<Car>> FinalRaceResults;
    /// The player's car has crossed the finish line.
    bool isEndRace = false;
    /// The race's one continue offer is used up.
    bool isRevive = false;
    /// The player's car was wrecked on a wall.
    bool isKillCar = false;

    /// The end screen has been chosen.
    bool IsFinished() const { return isFinished_; }
    /// 0..1: where the rainbow paint stands on the colour wheel.
    float RainbowHue() const { return rainbowHue_; }

    /// Starts a race whose road and cars RacingManager::RefreshRace has built.
    void StartGame();
    /// Builds the same race again and starts it, after a watched continue.
    void RestartGame();
    /// The race is over: a crash (false) or a declined continue (true).
    void EndRace(bool isRelive);
    /// Leaves the race for the car yard.
    void BackHome();

    // The ruby balance of the profile.
    void IncreaseCurrency() { IncreaseCurrency(1); }
    void IncreaseCurrency(int amount);
    double GetCurrency() const;
    bool CanAfford(double price) const;
    /// Takes `amount` if the balance covers it; otherwise changes nothing and answers false.
    bool SpendCurrency(int amount);
    /// Pays rubies the player's car picked up on the road.
    void PickUpRubies(int amount);
    /// Rubies picked up since the race started, before and after a continue.
    int RubiesPickedUp() const { return rubiesPickedUp_; }

    // RaceHost.
    bool IsStarted() const override { return isStarted_; }
    void OnPlayerCrossedFinishLine() override { isEndRace = true; }
    void OnPlayerWrecked() override;
    void OnPlayerStopped() override;
    void UpdateActivePin(Car& car) override;
    void OnRacingStatsChanged(Car& car) override;

    /// Registered at first access, not at creation.
    void Awake() override {}
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    const ::GameSettings& Settings() const;
    rt::Routine RainbowRoutine();
    rt::Routine CountdownRoutine();
    void StartCountdown();
    void ShowEndScreen();
    void OfferContinue();
    void ClearRace();
    void ShowRaceCamera(bool race);
    void ShowYardScreen();
    /// Sets the ruby balance through the display when there is one.
    void SetCurrencyPermanent(int value);

    bool isStarted_ = false;
    bool isFinished_ = false;
    float rainbowHue_ = 0;
    int rubiesPickedUp_ = 0;
    rt::RoutineHandle countdown_;
};
