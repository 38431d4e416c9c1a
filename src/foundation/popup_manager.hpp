#pragma once
// The registry of open popups, once per scene. A popup shown through it
// becomes a child of the manager's object (a canvas of its own above the
// screens), unless it is a canvas of its own, is counted until it closes,
// and is animated in. While any popup
// is open a clear overlay under the popups catches every touch meant for
// the screens behind them; the car yard also asks HasActivePopup() before a
// drag.

#include <vector>

#include "foundation/popup_base.hpp"
#include "foundation/scene_singleton.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace Quorvane::Popup {

class PopupManager : public SceneSingleton<PopupManager> {
public:
    static constexpr float kShowSeconds = 0.25f;

    /// The open popups, in the order shown.
    const std::vector<rt::Ref<PopupBase>>& ActivePopups() const { return activePopups_; }
    int ActivePopupCount() const { return static_cast<int>(activePopups_.size()); }
    bool HasActivePopup() const { return ActivePopupCount() > 0; }

    /// Registers an instantiated popup and shows it: at once without
    /// animation, else after `delay` seconds of game time with the entry animation.
    void Show(PopupBase& popup, float delay = 0, bool withoutAnimation = false);

    /// Made under the manager's object when it wakes: the overlay that blocks
    /// touches while a popup is open.
    rt::Object* TouchBlocker() const { return blocker_; }

    void Awake() override;

private:
    rt::Routine ShowAfter(rt::Ref<PopupBase> popup, float delay);
    void Adopt(PopupBase& popup);
    void Forget(PopupBase& popup);
    void RefreshBlocker();

    std::vector<rt::Ref<PopupBase>> activePopups_;
    rt::Object* blocker_ = nullptr;
};

}  // namespace Quorvane::Popup
