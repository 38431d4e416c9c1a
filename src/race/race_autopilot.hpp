#pragma once
// The autopilot of a full race: it plays whichever car is the player's (a
// restart after a continue brings a new one) and, when a continue is offered,
// taps the button that plays the video, with a finger of its own. Like the
// plain autopilot it acts only through touches given to rt::Input.

#include "platform/core/ref.hpp"
#include "race/autopilot.hpp"

namespace rt {
class Button;
}  // namespace rt

class RaceAutopilot : public Autopilot {
public:
    static constexpr int kButtonFingerId = kFingerId + 1;

    /// The continue offer's "watch the video" button; none: no continue is taken.
    rt::Ref<rt::Button> continueButton;

    void Update() override;

private:
    void TapContinue();

    bool buttonHeld_ = false;
};
