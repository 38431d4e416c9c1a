/*
 * Turns pointer events into a pressed flag and a click signal, and turns that flag into a tint
 * once per frame. Interactability is worked out afresh at each use from the button's own switch
 * and the groups above it.
 */
#include "platform/ui/button.hpp"

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/core/object.hpp"

namespace rt {

bool Button::IsInteractable() const { return interactable_ && GroupState::Of(GetObject()).interactable; }

Graphic* Button::TargetGraphic() const { return target_ ? target_.Get() : GetObject().GetComponent<Graphic>(); }

void Button::SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

void Button::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

// Each frame rather than on events: a group above can change at any time.
void Button::LateUpdate() {
    if (!IsInteractable()) {
        // Forgets the press, so a button made interactable again during the same touch does not
        // look pressed.
        pressed_ = false;
        ApplyTint(colors_.disabled);
    } else {
        ApplyTint(pressed_ ? colors_.pressed : colors_.normal);
    }
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint(colors_.normal);
}

void Button::ApplyTint(Color tint) const {
    if (Graphic* target = TargetGraphic()) target->SetTint(tint);
}

}  // namespace rt
