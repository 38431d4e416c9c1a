#include "foundation/popup_manager.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace Quorvane::Popup {

void PopupManager::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) return;  // a second one, already destroyed
    rt::Object& blocker = GetWorld().CreateObject("TouchBlocker", &GetObject());
    rt::RectTransform::Of(blocker).StretchToParent();
    blocker.AddComponent<rt::Image>().SetColor(rt::Color{0, 0, 0, 0});
    blocker_ = &blocker;
    RefreshBlocker();
}

void PopupManager::Show(PopupBase& popup, float delay, bool withoutAnimation) {
    activePopups_.emplace_back(&popup);
    popup.OnClose.Add(*this, [this](PopupBase& closed) { Forget(closed); });
    RefreshBlocker();
    if (withoutAnimation) {
        Adopt(popup);
        popup.GetObject().SetLocalScale(rt::Vec3::One());
        popup.OnPreInit();
        popup.ShowInstantly();
    } else {
        StartRoutine(ShowAfter(&popup, delay));
    }
}

// The popup may close, or be destroyed with its owner, while it waits.
rt::Routine PopupManager::ShowAfter(rt::Ref<PopupBase> popup, float delay) {
    if (delay > 0) co_await rt::WaitSeconds{delay};
    if (!popup || popup->IsClosing()) co_return;
    Adopt(*popup);
    popup->OnPreInit();
    popup->Show(kShowSeconds);
}

// Local placement is kept, so a popup laid out for the screen lands right
// under the manager's canvas. A popup that is a canvas of its own stays at
// the root, drawn and touched by its own sorting order (over the manager's
// blocker when it sorts above it) and named from its own root.
void PopupManager::Adopt(PopupBase& popup) {
    rt::Object& object = popup.GetObject();
    object.SetActive(true);
    if (object.GetComponent<rt::Canvas>()) return;
    object.SetParent(&GetObject(), false);
    object.SetAsLastSibling();
    object.SetLocalPosition(rt::Vec3::Zero());
}

void PopupManager::Forget(PopupBase& popup) {
    std::erase_if(activePopups_, [&popup](const rt::Ref<PopupBase>& open) { return !open || open.Get() == &popup; });
    RefreshBlocker();
}

void PopupManager::RefreshBlocker() {
    if (blocker_) blocker_->SetActive(HasActivePopup());
}

}  // namespace Quorvane::Popup
