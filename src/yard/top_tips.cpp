/*
 * Shows short messages by instantiating a toast template under this component's object, setting
 * its text and tweening it upwards until the tween's end destroys it. The delayed form waits in a
 * routine and then takes the same path. BuildTopTips fills in tipsItem, without which ShowTips
 * returns at once.
 */
#include "yard/top_tips.hpp"

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"

void TopTips::ShowTips(std::string content) {
    if (!tipsItem) return;
    rt::Object& tip = GetWorld().Instantiate(tipsItem, &GetObject());
    tip.SetLocalScale(rt::Vec3::One());
    if (rt::Object* label = tip.Find("Text")) {
        if (auto* text = label->GetComponent<rt::Text>()) text->SetText(std::move(content));
    }
    // Unscaled: a toast over a frozen race still goes away.
    rt::Tweens::Of(GetWorld())
        .MoveToLocal(tip, tip.LocalPosition() + rt::Vec3{0, kDriftUp, 0}, kShowSeconds,
                     {.ease = rt::Ease::EaseOutQuad,
                      .ignoreTimeScale = true,
                      .onComplete = [tipRef = tip.GetRef()] {
                          if (tipRef) tipRef->GetWorld().Destroy(*tipRef.Get());
                      }});
}

namespace {

// The text is taken by value so it lives in the coroutine's frame across the wait, after the
// caller's string has gone.
rt::Routine ShowAfter(TopTips& tips, std::string content, float seconds) {
    co_await rt::WaitSecondsRealtime{seconds};
    tips.ShowTips(std::move(content));
}

}  // namespace

void TopTips::ShowTipsLater(std::string content, float seconds) { StartRoutine(ShowAfter(*this, std::move(content), seconds)); }

TopTips& BuildTopTips(rt::World& world) {
    const rt::Template layer = rt::LoadLayout("ui/top_tips.json");
    // Without the layer's layout a bare object carries the component.
    rt::Object& root = layer ? world.Instantiate(layer) : world.CreateObject("TopTips");
    auto& tips = root.AddComponent<TopTips>();
    tips.tipsItem = rt::LoadLayout("ui/top_tip.json");
    return tips;
}
