/*
 * Runs a race from the start countdown to the end screen or back to the car yard, and moves rubies
 * in and out of the balance. StartGame and RestartGame both lead into the countdown routine, which
 * sets isStarted_ only after the race and its cars have been started; a wreck or stop reported
 * after that goes to EndRace, which clears the flag and picks the end screen or a continue.
 * isEndRace and isRevive carry the outcome between these steps, so they have to be set before
 * EndRace reads them. CarFactory, RacingManager and MissionsManager are looked up at the point of
 * use and skipped when absent.
 */
#include "race/game_manager.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/base_user_data_manager.hpp"
#include "data/car_user_data_manager.hpp"
#include "data/currency.hpp"
#include "foundation/time_manager.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "progression/missions_manager.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/countdown_schedule.hpp"
#include "race/game_settings.hpp"
#include "race/racing_manager.hpp"
#include "race/shake.hpp"
#include "road/road_creator.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"

namespace {

void SetActive(const rt::Ref<rt::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

/// Opaque and interactive; `hitTestable` also makes it catch touches again.
void Reveal(rt::Object& panel, bool hitTestable) {
    rt::CanvasGroup* group = panel.GetComponent<rt::CanvasGroup>();
    if (!group) return;
    group->SetAlpha(1);
    group->SetInteractable(true);
    if (hitTestable) group->SetBlocksRaycasts(true);
}

}  // namespace

// ---- scene start -------------------------------------------------------------

void GameManager::OnEnable() { RaceHost::Install(*this); }

void GameManager::OnDisable() { RaceHost::Withdraw(*this); }

void GameManager::Start() {
    StartRoutine(RainbowRoutine());
    isStarted_ = false;
    isFinished_ = false;
    // Counts scene starts rather than races: StartGame leaves the counter alone.
    if (CarUserDataManager* profile = CarUserDataManager::Instance()) {
        profile->SetPlayCounter(profile->PlayCounter() + 1);
    }
    if (Settings().IsAdmin) SetCurrencyPermanent(kAdminCurrency);
}

// Every rainbow car reads the same hue, so they all shimmer in step.
rt::Routine GameManager::RainbowRoutine() {
    for (;;) {
        rainbowHue_ += Settings().RainbowMaterialChangeSpeed * Quorvane::TimeManager::DeltaTime();
        // Taking off the floor keeps the hue in 0..1 however long the frame was: at 0.5 cycles per
        // second, 0.9 plus half a second gives 1.15, which wraps to 0.15. A negative speed wraps
        // too, from -0.2 to 0.8.
        rainbowHue_ -= std::floor(rainbowHue_);
        co_await rt::NextFrame{};
    }
}

const ::GameSettings& GameManager::Settings() const {
    return GameSettings ? *GameSettings : ::GameSettings::Current();
}

// ---- the race ----------------------------------------------------------------

void GameManager::StartGame() {
    rubiesPickedUp_ = 0;
    isEndRace = false;
    isRevive = false;
    isKillCar = false;
    StartCountdown();
}

void GameManager::StartCountdown() {
    // The earlier countdown is stopped first, so two of them cannot both sound beats and start the
    // race.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(CountdownRoutine());
}

// The countdown display shows the beats; the race sounds them ("3", "2",
// "1" alike, "go" higher) and starts the motor with the race.
rt::Routine GameManager::CountdownRoutine() {
    ShowRaceCamera(true);
    SetActive(countDown, true);
    // Each wait is measured from this one moment, so a beat that comes a frame late does not push
    // back the ones after it.
    const double start = GetWorld().Time().TimeSinceStart();
    // The loop runs one pass more than kBeats: the passes below kBeats sound the count, the last
    // one sounds "go".
    for (int beat = 0; beat <= CountdownSchedule::kBeats; ++beat) {
        co_await CountdownSchedule::Until(GetWorld(), start + CountdownSchedule::BeatAt(beat));
        SoundManager::PlaySound(beat < CountdownSchedule::kBeats ? AudioTypes::AT_START01 : AudioTypes::AT_Start);
    }
    co_await CountdownSchedule::Until(GetWorld(), start + CountdownSchedule::kStartSeconds);

    SoundManager::PlayRunCarSound();
    CarFactory* cars = CarFactory::Instance();
    if (cars && cars->camera2DFollow) cars->camera2DFollow->StartFollowing();
    SetActive(countDown, false);
    if (RacingManager* race = RacingManager::Instance()) race->StartRace();
    if (cars) cars->OnGameStart();
    // Set only after StartRace and OnGameStart, so a wreck or stop reported while they run is
    // ignored.
    isStarted_ = true;
    SetActive(gamePanel, true);
}

void GameManager::EndRace(bool isRelive) {
    // Neither the finish line nor a declined continue: a wreck, or a stop short of the line, which
    // shakes the camera just the same.
    const bool crashed = !isEndRace && !isRelive;
    if (crashed && shake) shake->shakeDuration = kCrashShakeSeconds;
    if (CarFactory* cars = CarFactory::Instance()) cars->OnRaceFinish();
    isStarted_ = false;

    // A continue needs all four: the line not crossed, no offer made yet in this race, a video
    // ready and a listener to show the offer. A declined offer comes back here with isRevive set
    // and so falls through to the end screen.
    if (isEndRace || isRevive || !RewardedVideoReady() || !OnOfferContinue.HasHandlers()) {
        ShowEndScreen();
    } else {
        OfferContinue();
    }
}

void GameManager::ShowEndScreen() {
    isFinished_ = true;
    const CarFactory* cars = CarFactory::Instance();
    // Cleared even without a car factory, so the listeners then get an empty ranking and not the
    // one of an earlier race.
    FinalRaceResults.clear();
    if (cars) std::ranges::copy(cars->GetCurrentRanking(), std::back_inserter(FinalRaceResults));
    // The race's rubies may have reached the active mission's target.
    if (MissionsManager* missions = MissionsManager::Instance()) missions->CheckMissionCompleted();
    OnShowEndScreen.Invoke(isEndRace, FinalRaceResults);
}

// The offer counts down on real time while the race stands frozen behind it.
void GameManager::OfferContinue() {
    // Marks the offer as used before the listeners run, so the next EndRace goes to the end screen
    // instead of offering again.
    isRevive = true;
    OnOfferContinue.Invoke();
    GetWorld().Time().SetTimeScale(0);
}

// The old cars and road go before RefreshRace builds new ones. Unlike StartGame, this keeps
// rubiesPickedUp_ and leaves isRevive set: 3 rubies before the crash and 2 after it count as 5,
// and a second crash gets no offer.
void GameManager::RestartGame() {
    ClearRace();
    if (RacingManager* race = RacingManager::Instance()) race->RefreshRace();
    isEndRace = false;
    isKillCar = false;
    isRevive = true;
    StartCountdown();
}

void GameManager::BackHome() {
    SoundManager::ResumeMusic();
    ShowRaceCamera(false);
    ShowYardScreen();
    SetActive(gamePanel, false);
    ClearRace();
}

void GameManager::ClearRace() {
    if (CarFactory* cars = CarFactory::Instance()) cars->ClearCars();
    const RacingManager* race = RacingManager::Instance();
    if (race && race->roadCreator) race->roadCreator->ClearAllRoads();
}

void GameManager::ShowRaceCamera(bool race) {
    SetActive(raceCameraTrans, race);
    SetActive(mergeCameraTrans, !race);
}

// The home screen, when it is up, stays in front; otherwise the car yard comes back.
// The home screen let touches through to the race, so it catches them again.
void GameManager::ShowYardScreen() {
    if (homePanel && homePanel->ActiveInHierarchy()) {
        Reveal(*homePanel, true);
    } else if (mainPanel) {
        Reveal(*mainPanel, true);
        mainPanel->SetActive(true);
    }
}

// ---- what the cars report ------------------------------------------------------

// A race that has already ended has nothing left to end: a wrecked car told to
// stop by the finish, say.
void GameManager::OnPlayerWrecked() {
    if (!isStarted_) return;
    // The flag and the mission report come before EndRace, which may check the missions and show
    // the end screen within the same call.
    isKillCar = true;
    if (MissionsManager* missions = MissionsManager::Instance()) missions->EventReport(MissionsType::Crashes, 1);
    EndRace(false);
}

// Serves both endings: with isEndRace set the race counts as completed, without it as failed.
void GameManager::OnPlayerStopped() {
    if (isStarted_) EndRace(false);
}

void GameManager::UpdateActivePin(Car& car) {
    if (RacingManager* race = RacingManager::Instance()) race->UpdateActivePin(car);
}

void GameManager::OnRacingStatsChanged(Car& /*car*/) {
    if (CarFactory* cars = CarFactory::Instance()) cars->UpdateRacingStats();
}

// ---- rubies ----------------------------------------------------------------------

void GameManager::IncreaseCurrency(int amount) {
    // The fraction of the balance is dropped before adding: 10.7 plus 5 is stored as 15.
    SetCurrencyPermanent(amount + static_cast<int>(std::floor(GetCurrency())));
}

void GameManager::PickUpRubies(int amount) {
    IncreaseCurrency(amount);
    rubiesPickedUp_ += amount;
}

// Without a profile the balance reads 0, so only a price of zero or less can be afforded.
double GameManager::GetCurrency() const {
    const BaseUserDataManager* profile = BaseUserDataManager::Instance();
    return profile ? profile->Currency() : 0;
}

bool GameManager::CanAfford(double price) const { return GetCurrency() >= price; }

bool GameManager::SpendCurrency(int amount) {
    if (!CanAfford(amount)) return false;
    // The check uses the exact balance, the sum its whole part. For a whole price that cannot go
    // below zero: 10.7 covers 10 and leaves 0.
    SetCurrencyPermanent(static_cast<int>(std::floor(GetCurrency())) - amount);
    return true;
}

// Takes the new balance, not a change to it, so callers do their sum first. With a panel present
// the value is handed to it alone and the profile is not written here.
void GameManager::SetCurrencyPermanent(int value) {
    if (CurrencyPanel) {
        CurrencyPanel->SetValuePermanent(value);
    } else if (BaseUserDataManager* profile = BaseUserDataManager::Instance()) {
        profile->SetCurrency(value);
    }
}
