#pragma once
// The screen that closes a race, in its minimal form: it fades in over the
// race, says whether the player completed or failed the level, shows the
// player's finishing place and offers one button back to the car yard. The
// full end screens with their rewards replace it later; the game flow only
// ever calls ShowEndRace.

#include <string>

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"

namespace rt {
class Button;
class Text;
class World;
}  // namespace rt

class EndRacePanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kFadeInSeconds = 0.2f;

    rt::Text* resultText = nullptr;
    rt::Text* rankText = nullptr;
    rt::Button* homeButton = nullptr;

    /// Fades the screen in with the result: completed (crossed the finish line) or failed.
    void ShowEndRace(bool isCompleted);
    /// Hidden, transparent and letting touches through.
    void Hide();
    /// Back to the car yard.
    void OnHomeButtonClick();

private:
    rt::Routine FadeIn();
    /// "Rank 2 / 5" from the final ranking; empty when the player's car is not in it.
    static std::string PlayerRankLine();

    rt::RoutineHandle fadeIn_;
};

/// A canvas of its own with the screen on it, hidden.
EndRacePanel& BuildEndRacePanel(rt::World& world);
