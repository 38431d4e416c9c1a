/*
 * Plays the player's current car and clicks listed buttons through injected touches. Each update
 * refreshes the car, lets the base autopilot drive, then handles the buttons.
 */
#include "race/race_autopilot.hpp"

#include <algorithm>
#include <array>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "race/car_factory.hpp"

namespace {

rt::Vec2 ScreenCentreOf(rt::Object& element) {
    const std::array<rt::Vec2, 4> corners = rt::RectTransform::Of(element).GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their average is the centre.
    return (corners[0] + corners[2]) * 0.5f;
}

// A button still folded to nothing (the end screens pop theirs in) cannot be hit.
bool Pressable(const rt::Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    const std::array<rt::Vec2, 4> corners = rt::RectTransform::Of(button.GetObject()).GetWorldCorners();
    return corners[2].x > corners[0].x && corners[2].y != corners[0].y;
}

}  // namespace

void RaceAutopilot::Update() {
    const CarFactory* factory = CarFactory::Instance();
    // The car is set before the base update, so that a replaced car is never driven for another
    // frame.
    SetCar(factory ? factory->PlayerCar() : nullptr);
    Autopilot::Update();
    PressButtons();
}

// Down in one frame, up in the next: a click.
void RaceAutopilot::PressButtons() {
    rt::Input& input = rt::Input::Of(GetWorld());
    if (heldAt_) {
        // The finger lifts where it went down, and returning here keeps a new press out of the
        // same frame.
        input.InjectTouch(kButtonFingerId, *heldAt_, false);
        heldAt_.reset();
        return;
    }
    const auto pressable = std::ranges::find_if(
        buttonsToPress, [](const rt::Ref<rt::Button>& button) { return button && Pressable(*button); });
    if (pressable == buttonsToPress.end()) {
        pressableSeconds_ = 0;
        return;
    }
    // One timer serves the whole list, so it keeps counting when one pressable button directly
    // follows another.
    pressableSeconds_ += GetWorld().Time().UnscaledDeltaTime();
    if (pressableSeconds_ < kPatienceSeconds) return;
    pressableSeconds_ = 0;
    heldAt_ = ScreenCentreOf((*pressable)->GetObject());
    input.InjectTouch(kButtonFingerId, *heldAt_, true);
}
