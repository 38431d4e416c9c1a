#pragma once
// The shell of the screens that close a race: it fades in over the race and
// then shows the completed or the failed result screen. Opening the completed
// screen reports the level completed with the car used, advances the record
// to the next level (reported too) and saves it, flushed and uploaded,
// before any claim, so a player who never claims keeps the level. The failed
// screen reports the fail and leaves the level as it is. Whoever puts the race together shows
// it when the game flow chooses the end screen; the result screens take the
// player home and hide it.
//
// Built from ui/end_race_panel.json; the claim buttons are found by the paths
// EndRacePanel/Completed/Reward, .../RewardX3, EndRacePanel/Failed/Reward and
// .../RewardX3, which scripts tap.

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

class RaceCompletedPanelHandler;
class RaceFailedPanelHandler;

class EndRacePanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kFadeInSeconds = 0.2f;

    // Parts of the screen's own tree, set as it is built.
    RaceFailedPanelHandler* raceFailedPanel = nullptr;
    RaceCompletedPanelHandler* raceCompletedPanel = nullptr;
    /// The full-screen backdrop.
    rt::Object* bg = nullptr;

    /// A result screen is up, with the race's end reported and the record saved.
    rt::Signal<> OnResultShown;

    /// Fades in, then shows the completed (crossed the finish line) or the failed result screen.
    void ShowEndRace(bool isCompleted);
    /// Both result screens hidden; transparent and letting touches through.
    void Hide();

private:
    rt::Routine EndRace(bool isCompleted);
    void OpenCompleted();
    void OpenFailed();
    void HideResults();

    rt::RoutineHandle endRace_;
};

/// The shell from ui/end_race_panel.json with both result screens, hidden;
/// null when the layout cannot be read.
EndRacePanel* BuildEndRacePanel(rt::World& world);
