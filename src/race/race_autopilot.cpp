#include "race/race_autopilot.hpp"

#include <array>

#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/input/input.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "race/car_factory.hpp"

namespace {

rt::Vec2 ScreenCentreOf(rt::Object& element) {
    const std::array<rt::Vec2, 4> corners = rt::RectTransform::Of(element).GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void RaceAutopilot::Update() {
    const CarFactory* factory = CarFactory::Instance();
    SetCar(factory ? factory->PlayerCar() : nullptr);
    Autopilot::Update();
    TapContinue();
}

// Down in one frame, up in the next: a click.
void RaceAutopilot::TapContinue() {
    rt::Button* button = continueButton.Get();
    if (!button) return;
    const bool pressable = button->IsActiveAndEnabled() && button->IsInteractable();
    if (!buttonHeld_ && !pressable) return;
    buttonHeld_ = !buttonHeld_;
    rt::Input::Of(GetWorld()).InjectTouch(kButtonFingerId, ScreenCentreOf(button->GetObject()), buttonHeld_);
}
