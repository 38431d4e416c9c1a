#include "foundation/anim_helper.hpp"

#include "platform/system/log.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"

namespace Quorvane {
namespace {

constexpr rt::Vec3 kFolded{0.2f, 0.2f, 0.2f};
// In and out share one name, so closing a panel mid-pop takes over cleanly.
constexpr const char* kTweenName = "PanelAnim";

rt::Object* PanelRoot(rt::Object& panel) {
    rt::Object* root = panel.Find("root");
    if (!root) rt::Log::Error("Panel '" + panel.Name() + "' has no child named root and cannot be animated");
    return root;
}

}  // namespace

void AnimHelper::PanelInAnim(float time, rt::Object& panel) {
    rt::Object* root = PanelRoot(panel);
    if (!root) return;
    root->SetLocalScale(kFolded);
    rt::Tweens::Of(panel.GetWorld())
        .ScaleTo(*root, rt::Vec3::One(), time,
                 {.name = kTweenName, .ease = rt::Ease::EaseOutBack, .ignoreTimeScale = true});
}

void AnimHelper::PanelOutAnim(float time, rt::Object& panel, std::function<void()> outFinsh) {
    rt::Object* root = PanelRoot(panel);
    if (!root) {
        // Still close the panel: a missing animation must not leave it stuck open.
        if (outFinsh) outFinsh();
        return;
    }
    rt::Tweens::Of(panel.GetWorld())
        .ScaleTo(*root, kFolded, time,
                 {.name = kTweenName, .ease = rt::Ease::EaseInBack, .ignoreTimeScale = true,
                  .onComplete = std::move(outFinsh)});
}

}  // namespace Quorvane
