/*
 * Drives a menu button's notification dot with scale tweens and switches whether the button on the
 * same object takes taps; without a dot or a button the calls do nothing.
 */
#include "screens/menu_button_item.hpp"

#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"

void MenuButtonItem::ShowNotification() {
    if (!notificationIcon) return;
    // A dot that was hidden pops in from nothing; one already up just settles.
    if (!notificationIcon->ActiveSelf()) notificationIcon->SetLocalScale(rt::Vec3::Zero());
    notificationIcon->SetActive(true);
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // Ends a pop still running, so a repeated call does not leave two tweens driving the dot's
    // scale.
    tweens.StopAll(*notificationIcon);
    tweens.ScaleTo(*notificationIcon, rt::Vec3::One(), kDotPopSeconds, {.ease = rt::Ease::EaseOutBack});
}

void MenuButtonItem::HideNotification() {
    if (!notificationIcon) return;
    // Ends a pop at whatever scale it has reached; the next showing finds the dot inactive and
    // starts it from zero again.
    rt::Tweens::Of(GetWorld()).StopAll(*notificationIcon);
    notificationIcon->SetActive(false);
}

void MenuButtonItem::DisableButton() { SetButtonInteractable(false); }

void MenuButtonItem::EnableButton() { SetButtonInteractable(true); }

void MenuButtonItem::SetButtonInteractable(bool interactable) const {
    if (rt::Button* button = GetObject().GetComponent<rt::Button>()) button->SetInteractable(interactable);
}
