#pragma once
// The base of every modal popup: made from a template by its owner, shown
// (through the PopupManager, or directly), animated in, and destroyed when it
// closes. A popup is never reused after Close.
//
// The content scales in (a full-screen popup settles from 1.2, a small one
// pops from nothing and overshoots); the optional dimming background fades
// from clear to the alpha it was authored with. There is no exit animation.
// Pooled effects parented into the popup go back to the pool as it closes,
// so they outlive it.

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"

namespace rt {
class Image;
class Object;
}  // namespace rt

namespace Quorvane::Popup {

class PopupBase : public BaseBehaviour {
public:
    static constexpr float kFullScreenStartScale = 1.2f;
    static constexpr float kPopStartScale = 0.001f;
    static constexpr float kBackgroundFadeSeconds = 0.2f;

    // Parts of the popup's own tree, set by its template; both optional.
    /// The dimming backdrop.
    rt::Image* background = nullptr;
    /// What scales in; the popup's own object when unset.
    rt::Object* popupContent = nullptr;
    /// Chooses the entry animation.
    bool isFullScreen = false;

    /// Once, as the popup closes (the manager's count drops here).
    rt::Signal<PopupBase&> OnClose;
    /// The entry animation ended, or an instant show completed.
    rt::Signal<PopupBase&> OnShowComplete;

    /// Closes now (delay ≤ 0) or after `delay` seconds of game time; a popup
    /// closes once, whatever is asked later.
    virtual void Close(float delay);
    /// The entry animation over `animationDuration` seconds of real time.
    virtual void Show(float animationDuration);
    /// The background fade's step: the authored colour at this alpha.
    virtual void OnFadeUpdate(float newAlpha);
    virtual void ShowInstantly();
    virtual void OnShowCompleted();
    /// Called by the manager right before it shows the popup; subclasses prepare here.
    virtual void OnPreInit() {}

    bool IsClosing() const { return closing_; }

    void Awake() override;

private:
    rt::Object& Content();
    rt::Routine CloseAfter(float delay);
    void ReturnPooledEffects();

    /// The background's alpha as authored, the fade's target.
    float backgroundAlpha_ = 1;
    bool closing_ = false;
};

}  // namespace Quorvane::Popup
