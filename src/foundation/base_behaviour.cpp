/*
 * Pops an object in or out by tweening its scale, each direction first stopping the opposite tween
 * by name.
 */
#include "foundation/base_behaviour.hpp"

#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"

namespace Quorvane {

void BaseBehaviour::ScaleIn(float time, rt::Vec3 scale) {
    auto& tweens = rt::Tweens::Of(GetWorld());
    // The two names differ, so a shrink left running would compete for the same scale.
    tweens.Stop(GetObject(), "ScaleOut");
    tweens.ScaleTo(GetObject(), scale, time, {.name = "ScaleIn", .ease = scaleInEase});
}

void BaseBehaviour::ScaleOut(float time) {
    auto& tweens = rt::Tweens::Of(GetWorld());
    tweens.Stop(GetObject(), "ScaleIn");
    tweens.ScaleTo(GetObject(), rt::Vec3::Zero(), time, {.name = "ScaleOut", .ease = scaleOutEase});
}

}  // namespace Quorvane
