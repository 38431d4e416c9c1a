/*
 * Takes a popup from its entry to its destruction. Show and ShowInstantly both end in
 * OnShowCompleted, the first when the scale tween finishes and the second at once, and both set
 * the backdrop's alpha through OnFadeUpdate. Close with a delay only schedules a second Close; the
 * immediate one sets closing_, tells the listeners, returns the pooled effects and then destroys
 * the object.
 */
#include "foundation/popup_base.hpp"

#include <vector>

#include "foundation/extension_methods.hpp"
#include "foundation/object_pooler.hpp"
#include "foundation/poolable_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"

namespace Quorvane::Popup {

namespace {
constexpr const char* kScaleTween = "PopupScale";
constexpr const char* kFadeTween = "PopupFade";
}  // namespace

// The authored alpha is kept before the background is cleared: it is where
// every fade-in ends.
void PopupBase::Awake() {
    if (!popupContent) popupContent = &GetObject();
    if (background) {
        backgroundAlpha_ = background->GetColor().a;
        OnFadeUpdate(0);
    }
}

// Resolves the fallback itself, so the content is known even when Awake has not run yet.
rt::Object& PopupBase::Content() {
    if (!popupContent) popupContent = &GetObject();
    return *popupContent;
}

void PopupBase::Show(float animationDuration) {
    rt::Object& content = Content();
    content.SetLocalScale(rt::Vec3::One() * (isFullScreen ? kFullScreenStartScale : kPopStartScale));
    const rt::Ease ease = isFullScreen ? rt::Ease::EaseOutSine : rt::Ease::EaseOutBack;
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // A tween left from an earlier Show would go on writing the same scale as the new one.
    tweens.StopAll(content);
    // The tween ends silently if the popup is destroyed first, so the callback never outlives it.
    tweens.ScaleTo(content, rt::Vec3::One(), animationDuration,
                   {.name = kScaleTween, .ease = ease, .ignoreTimeScale = true,
                    .onComplete = [this] { OnShowCompleted(); }});
    if (!background) return;
    OnFadeUpdate(0);
    rt::Object& fading = background->GetObject();
    tweens.StopAll(fading);
    // The fade has its own fixed length, so OnShowCompleted follows the scale tween alone,
    // whichever of the two ends first.
    tweens.ValueTo(fading, 0, backgroundAlpha_, kBackgroundFadeSeconds, [this](float alpha) { OnFadeUpdate(alpha); },
                   {.name = kFadeTween, .ease = rt::Ease::EaseOutSine, .ignoreTimeScale = true});
}

void PopupBase::ShowInstantly() {
    Content().SetLocalScale(rt::Vec3::One());
    // The content may be a child, so the popup's own object is brought to full size as well.
    GetObject().SetLocalScale(rt::Vec3::One());
    if (background) OnFadeUpdate(backgroundAlpha_);
    OnShowCompleted();
}

void PopupBase::OnFadeUpdate(float newAlpha) {
    if (background) background->SetColor(ExtensionMethods::ChangeAlpha(background->GetColor(), newAlpha));
}

void PopupBase::OnShowCompleted() { OnShowComplete.Invoke(*this); }

void PopupBase::Close(float delay) {
    // A delayed close leaves closing_ false while it waits, so an immediate Close can overtake it;
    // the delayed one then finds the flag set and ends here.
    if (closing_) return;
    if (delay > 0) {
        StartRoutine(CloseAfter(delay));
        return;
    }
    // Set before the listeners run, so one that calls Close again returns at once instead of
    // repeating the teardown.
    closing_ = true;
    OnClose.Invoke(*this);
    ReturnPooledEffects();
    GetObject().SetActive(false);
    GetWorld().Destroy(GetObject());
}

// Fully interactive until the wait is over.
rt::Routine PopupBase::CloseAfter(float delay) {
    co_await rt::WaitSeconds{delay};
    Close(0);
}

void PopupBase::ReturnPooledEffects() {
    ObjectPooler* pool = ObjectPooler::Instance();
    // Without a pooler the effects stay in the popup's tree and go down with it.
    if (!pool) return;
    // Gathered into a list first, because the loop moves each effect out of the tree being
    // searched.
    std::vector<PoolableObject*> pooled;
    GetObject().GetComponentsInChildren(pooled);
    for (PoolableObject* effect : pooled) {
        effect->GetObject().SetParent(&pool->GetObject(), true);
        effect->Deactivate();
    }
}

}  // namespace Quorvane::Popup
