#pragma once
// The big "3, 2, 1, GO" over the race's start. Shown by the game flow when
// the countdown begins and hidden at the start; it keeps time on its own,
// beat for beat with the game flow's countdown, from the moment it is shown.

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"

namespace rt {
class Text;
class World;
}  // namespace rt

class CountdownDisplay : public Quorvane::BaseBehaviour {
public:
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.25f;

    /// Part of the display's own tree, set as it is built.
    rt::Text* label = nullptr;

    void OnEnable() override;

private:
    rt::Routine Count();
    void ShowBeat(const char* text);
};

/// A canvas of its own with the display on it, hidden.
CountdownDisplay& BuildCountdownDisplay(rt::World& world);
