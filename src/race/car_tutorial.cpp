// The lesson of the first level. The player's car teaches the hold and the
// release on the first two pieces of road that are not straights: a moment
// after it enters one, the race freezes, the turn lights up and the panel asks
// for a finger. Time runs while the finger is down (the car keeps its rope on
// even if the finger lifts, so an early lift only freezes the race and asks
// for the finger back); at the end of the turn the race freezes again and
// asks to let go, and the release thaws it over a fifth of a second. The
// physics step is halved for the lesson, so the swing it shows is smooth.
//
// However a lesson ends early (the car wrecked or stopped at the finish, back
// in the pool, or gone with its scene) the race gets its clock back and the
// turn and the panel go dark.
#include "race/car.hpp"

#include <string>
#include <string_view>

#include "data/car_user_data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/game_manager.hpp"
#include "race/game_settings.hpp"
#include "race/tutorial.hpp"
#include "road/road_object.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"

namespace {

constexpr int kTaughtLevel = 1;
constexpr int kLessonsPerRace = 2;
/// Game seconds from entering the turn to the freeze.
constexpr float kFreezeDelaySeconds = 0.3f;
/// Real seconds the release takes to bring time back to full speed.
constexpr float kThawSeconds = 0.2f;
constexpr std::string_view kLightName = "light";

Tutorial* Panel() {
    const GameManager* game = GameManager::Instance();
    return game ? game->Tutorial.Get() : nullptr;
}

bool RacesTaughtLevel() {
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    return profile && profile->SelectedLevelId() == kTaughtLevel;
}

}  // namespace

// ---- when it teaches ----------------------------------------------------------

// The level raced is the profile's selected one (the yard's start button
// selects the record's current level), and a lesson needs the panel to ask.
bool Car::TeachesOn(const RoadObject& road) const {
    return IsPlayer() && IsRunning() && road.GetRoadType() != RoadTypes::Straight &&
           showTutorialCount_ < kLessonsPerRace && !IsTutorialRunning() && RacesTaughtLevel() && Panel();
}

bool Car::IsTutorialRunning() const { return GetWorld().Routines().IsRunning(tutorial_); }

bool Car::DriverHolds() const { return driver_ && driver_->IsFlinging; }

// ---- the lesson ---------------------------------------------------------------

rt::Routine Car::TutorialRoutine() {
    RoadObject* turn = CurrentRoad();
    tutorialLight_ = turn ? turn->GetObject().Find(kLightName) : nullptr;
    const int lesson = ++showTutorialCount_;
    co_await rt::WaitSeconds{kFreezeDelaySeconds};

    TakeTutorialClock();
    isTutorialInProgress_ = true;
    ShowTutorialLight(true);
    if (Tutorial* panel = Panel()) panel->ShowTapAndHold(lesson);
    co_await rt::WaitUntil{[this] { return DriverHolds(); }};

    Analytics::SendDesignEvent(analytics_events::InGameTutorial(lesson, analytics_events::kStart));
    if (Tutorial* panel = Panel()) panel->Hide();
    bool holdShown = false;
    while (!isTutorialReleaseTime_) {
        const bool holds = DriverHolds();
        GetWorld().Time().SetTimeScale(holds ? 1.0f : 0.0f);
        Tutorial* panel = Panel();
        if (holds && holdShown) {
            if (panel) panel->Hide();
            holdShown = false;
        } else if (!holds && !holdShown) {
            if (panel) panel->ShowHold();
            holdShown = true;
        }
        co_await rt::NextFrame{};
    }

    GetWorld().Time().SetTimeScale(0);
    if (Tutorial* panel = Panel()) panel->ShowRelease(lesson);
    co_await rt::WaitUntil{[this] { return !DriverHolds(); }};

    ShowTutorialLight(false);
    if (Tutorial* panel = Panel()) panel->Hide();
    isTutorialInProgress_ = false;
    isTutorialReleaseTime_ = false;
    Analytics::SendDesignEvent(analytics_events::InGameTutorial(lesson, analytics_events::kEnd));
    // From the frame of the release on.
    for (float thawed = 0;; co_await rt::NextFrame{}) {
        thawed += GetWorld().Time().UnscaledDeltaTime();
        const float scale = rt::Clamp01(thawed / kThawSeconds);
        GetWorld().Time().SetTimeScale(scale);
        if (scale >= 1) break;
    }
    GiveBackTutorialClock();
}

// Each frame of the lesson, before the car holds or lets go.
void Car::WatchForTutorialReleaseTime() {
    RoadObject* turn = CurrentRoad();
    if (!isTutorialInProgress_ || !turn) return;
    const float distance = rt::Distance(GetObject().Position().xy(), turn->GetEndPoint().Position().xy());
    if (distance < GameSettings::Current().PerfectEndPointDistance) isTutorialReleaseTime_ = true;
}

// ---- the race's clock and the light -------------------------------------------

void Car::TakeTutorialClock() {
    rt::Time& time = GetWorld().Time();
    time.SetFixedDeltaTime(time.FixedDeltaTime() / 2);
    time.SetTimeScale(0);
    holdsTutorialClock_ = true;
}

void Car::GiveBackTutorialClock() {
    if (!holdsTutorialClock_) return;
    rt::Time& time = GetWorld().Time();
    time.SetFixedDeltaTime(time.FixedDeltaTime() * 2);
    time.SetTimeScale(1);
    holdsTutorialClock_ = false;
}

void Car::ShowTutorialLight(bool shown) {
    if (rt::Object* light = tutorialLight_.Get()) light->SetActive(shown);
}

void Car::EndTutorial() {
    rt::Behaviour::StopRoutine(tutorial_);  // the finish skid's StopRoutine hides it
    tutorial_ = {};
    if (isTutorialInProgress_) {
        ShowTutorialLight(false);
        if (Tutorial* panel = Panel()) panel->Hide();
    }
    isTutorialInProgress_ = false;
    isTutorialReleaseTime_ = false;
    tutorialLight_.Reset();
    GiveBackTutorialClock();
}
