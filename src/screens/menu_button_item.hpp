#pragma once
// A button of the menus, with an optional notification dot that pops in when
// something new waits behind the button.

#include "foundation/base_behaviour.hpp"

namespace rt {
class Object;
}  // namespace rt

class MenuButtonItem : public Quorvane::BaseBehaviour {
public:
    static constexpr float kDotPopSeconds = 0.25f;

    /// The dot, part of the button's own tree; may be absent.
    rt::Object* notificationIcon = nullptr;

    void ShowNotification();
    void HideNotification();
    /// The button on the same object stops or starts taking taps.
    void DisableButton();
    void EnableButton();

private:
    void SetButtonInteractable(bool interactable) const;
};
