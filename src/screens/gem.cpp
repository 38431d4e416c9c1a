/*
 * Flies a pooled icon to MoveTarget and reports its value on landing. The distorted flight is a
 * frame-by-frame routine with a second routine fading its sideways push; the two-step flight is a
 * chain of tweens. Both end in Arrive, which reports, shrinks the icon and gives it back, after
 * which CleanUp readies it for the next flight. The caller must set the position, target, value,
 * callback and settings before starting either flight.
 */
#include "screens/gem.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/core/tweens.hpp"

namespace {

rt::Vec3 Flat(rt::Vec2 point) { return {point.x, point.y, 0}; }

}  // namespace

rt::Vec2 Gem::LocalPosition2() const {
    const rt::Vec3 local = GetObject().LocalPosition();
    return {local.x, local.y};
}

void Gem::StartDistortedFlight() { StartRoutine(DistortedFlight()); }

rt::Routine Gem::DistortedFlight() {
    rt::Object& self = GetObject();
    // Hidden by zero scale while it waits for its turn to launch.
    self.SetLocalScale(rt::Vec3::Zero());
    co_await rt::WaitSecondsRealtime{DistortedSettings.Delay};
    // The tween reads its start as it starts: it grows the icon from nothing.
    rt::Tweens::Of(GetWorld()).ScaleTo(self, rt::Vec3::One(), kPopInSeconds,
                                       {.name = "SpreadScale", .ease = rt::Ease::EaseInSine, .ignoreTimeScale = true});
    // Runs beside the loop below and lowers the DistortionMagnitude that the loop reads on each
    // pass, so the path bends less and less.
    StartRoutine(FadeDistortion());
    for (;;) {
        const rt::Vec2 toTarget = MoveTarget - LocalPosition2();
        // The limit is squared: 9 means within 3 units of the target.
        if (toTarget.SqrLength() <= kArrivedSqrDistance) break;
        const rt::Vec2 heading = toTarget.Normalized() + DistortedSettings.DistortionDirection.Normalized() *
                                                             DistortedSettings.DistortionMagnitude;
        // At 50 units from the target this is 0.5, so with Speed 1000 and the push gone a step is
        // 1000 * 0.5 / 60, about 8.3 units. Beyond 100 units it stays at 1.
        const float slowing = std::clamp(toTarget.Length() / kSlowDownDistance, 0.0f, 1.0f);
        const rt::Vec2 step = heading * (DistortedSettings.Speed * slowing * kFlightStep);
        self.SetLocalPosition(self.LocalPosition() + Flat(step));
        co_await rt::NextFrame{};
    }
    Arrive();
}

rt::Routine Gem::FadeDistortion() {
    // Kept aside because the loop overwrites the field; scaling the field by itself would compound
    // the fade. With a fade time of 1, a timer of 0.25 leaves 0.75 of this value.
    const float fullPush = DistortedSettings.DistortionMagnitude;
    const float fadeTime = DistortedSettings.DistortionFadeTime;
    if (fadeTime <= kShortestFade) co_return;
    for (float timer = 0; timer < fadeTime; timer += GetWorld().Time().UnscaledDeltaTime()) {
        DistortedSettings.DistortionMagnitude = fullPush * (1 - timer / fadeTime);
        co_await rt::NextFrame{};
    }
    // The last pass stops short of the full time and leaves a remainder, so the push is set to
    // zero outright.
    DistortedSettings.DistortionMagnitude = 0;
}

void Gem::StartTwoStepFlight(float spreadDistance) {
    rt::Object& self = GetObject();
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // The direction is normalized, so its length does not matter: (0.3, 0.4) with a distance of 50
    // moves the icon by (30, 40).
    const rt::Vec2 burst = LocalPosition2() + TwoStepSettings.SpreadDirection.Normalized() * spreadDistance;
    // Saved before the scale is zeroed, so the icon grows back to the size it was given.
    const rt::Vec3 scale = self.LocalScale();
    self.SetLocalScale(rt::Vec3::Zero());
    tweens.ScaleTo(self, scale, TwoStepSettings.SpreadTime,
                   {.name = "SpreadScale",
                    .delay = TwoStepSettings.Delay,
                    .ease = TwoStepSettings.SpreadEaseType,
                    .ignoreTimeScale = true});
    tweens.MoveToLocal(self, Flat(burst), TwoStepSettings.SpreadTime,
                       {.name = "Spread",
                        .delay = TwoStepSettings.Delay,
                        .ease = TwoStepSettings.SpreadEaseType,
                        .ignoreTimeScale = true,
                        .onComplete = [self = rt::Ref<Gem>(this)] {
                            // The gem may be gone by the time a tween completes, so the callbacks
                            // hold a Ref and test it.
                            if (!self) return;
                            rt::Tweens::Of(self->GetWorld())
                                .MoveToLocal(self->GetObject(), Flat(self->MoveTarget), self->TwoStepSettings.MoveTime,
                                             {.name = "TwoStepMove",
                                              .ease = self->TwoStepSettings.MoveEaseType,
                                              .ignoreTimeScale = true,
                                              .onComplete = [self] {
                                                  if (self) self->Arrive();
                                              }});
                        }});
}

void Gem::Arrive() {
    // Reported before the shrink, so the counter does not wait for the fade-out.
    if (OnRubyReach) OnRubyReach(RubyValue);
    rt::Tweens::Of(GetWorld()).ScaleTo(GetObject(), rt::Vec3::Zero(), kFadeOutSeconds,
                                       {.name = "FadeOut",
                                        .ease = rt::Ease::EaseInBack,
                                        .ignoreTimeScale = true,
                                        .onComplete = [self = rt::Ref<Gem>(this)] {
                                            if (self) self->Deactivate();
                                        }});
}

void Gem::CleanUp() {
    // Tweens go first: one left running would overwrite the scale set below or act on the icon's
    // next flight.
    rt::Tweens::Of(GetWorld()).StopAll(GetObject());
    GetObject().SetLocalScale(rt::Vec3::One());
    OnRubyReach = nullptr;
}
