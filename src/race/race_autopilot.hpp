#pragma once
// The autopilot of a full race: it plays whichever car is the player's (a
// restart after a continue brings a new one) and presses the buttons it is
// given as soon as they can be pressed, with a finger of its own: the
// continue offer's video button, and in the car yard's races the end
// screens' claims that take it home. The moment leaves a script played beside
// it time to press another button first (the triple claim, say). Like the plain autopilot it acts only
// through touches given to rt::Input.

#include <optional>
#include <vector>

#include "platform/core/ref.hpp"
#include "race/autopilot.hpp"

namespace rt {
class Button;
}  // namespace rt

class RaceAutopilot : public Autopilot {
public:
    static constexpr int kButtonFingerId = kFingerId + 1;
    /// How long a button must have been pressable before the autopilot presses it (real time: the continue offer freezes the game).
    static constexpr float kPatienceSeconds = 1.5f;

    /// Pressed whenever shown, interactable and popped in; none: no continue
    /// is taken and the end screen waits for the player.
    std::vector<rt::Ref<rt::Button>> buttonsToPress;

    void Update() override;

private:
    void PressButtons();

    /// Where the finger is down, for one frame.
    std::optional<rt::Vec2> heldAt_;
    /// Real seconds since some button of the list became pressable; reset while none is.
    float pressableSeconds_ = 0;
};
