#pragma once
// The screen that closes a race, in its minimal form: it fades in over the
// race with the completed or the failed tune, says whether the player
// completed or failed the level, shows the player's finishing place and
// offers one button back to the car yard, which pays the race's reward
// (ClaimRaceReward) once. The full end screens with
// their reward choices replace it later. Whoever puts the race together shows
// it when the game flow chooses the end screen, and takes the player home on
// OnHome.

#include <string>
#include <vector>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"

namespace rt {
class Button;
class Text;
class World;
}  // namespace rt

class Car;

class EndRacePanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kFadeInSeconds = 0.2f;

    // Parts of the screen's own tree, set as it is built.
    rt::Text* resultText = nullptr;
    rt::Text* rankText = nullptr;
    rt::Button* homeButton = nullptr;

    /// The player asked to go back to the car yard.
    rt::Signal<> OnHome;

    /// Fades the screen in with the result, completed (crossed the finish
    /// line) or failed, and the player's place in the final ranking (leader first).
    void ShowEndRace(bool isCompleted, const std::vector<rt::Ref<Car>>& ranking);
    /// Hidden, transparent and letting touches through.
    void Hide();
    /// Pays the race's reward, then back to the car yard.
    void OnHomeButtonClick();

private:
    rt::Routine FadeIn();
    /// "Rank 2 / 5"; empty when the player's car is not in the ranking.
    static std::string PlayerRankLine(const std::vector<rt::Ref<Car>>& ranking);

    rt::RoutineHandle fadeIn_;
    bool completed_ = false;
    /// Set as the screen shows, cleared by the claim: one race pays once.
    bool rewardDue_ = false;
};

/// A canvas of its own with the screen on it, hidden.
EndRacePanel& BuildEndRacePanel(rt::World& world);
