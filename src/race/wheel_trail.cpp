/*
 * Runs a set of trail lines through use, fade and reuse. Init clears and enables them, Fadeout
 * tweens their start and end alphas to zero after a delay and then deactivates the object, and
 * CleanUp cancels that and restores the alphas Awake kept. The first line's alphas stand for the
 * whole set.
 */
#include "race/wheel_trail.hpp"

#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"

void WheelTrail::Awake() {
    if (trail.empty() || !trail.front()) return;
    initStartAlpha = trail.front()->StartColor().a;
    initEndAlpha = trail.front()->EndColor().a;
}

void WheelTrail::Init() {
    for (rt::TrailRenderer* line : trail) {
        // Old points go before the line is enabled, so marks from an earlier use don't show.
        line->Clear();
        line->SetEnabled(true);
    }
}

void WheelTrail::CleanUp() {
    // The tweens stop before the alphas are restored, or a running fade would overwrite them.
    rt::Tweens::Of(GetWorld()).StopAll(GetObject());
    fade_ = {};
    for (rt::TrailRenderer* line : trail) line->SetEnabled(false);
    SetStartAlpha(initStartAlpha);
    SetEndAlpha(initEndAlpha);
}

void WheelTrail::Fadeout() {
    if (!GetObject().ActiveInHierarchy() || trail.empty()) return;
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    tweens.StopAll(GetObject());
    const rt::TrailRenderer& first = *trail.front();
    fade_ = tweens.ValueTo(GetObject(), first.StartColor().a, 0, kFadeSeconds, [this](float alpha) { SetStartAlpha(alpha); },
                           {.delay = kStaySeconds, .ease = rt::Ease::EaseOutSine, .onComplete = [this] { Deactivate(); }});
    // Runs with the same delay and length as the start's fade, so the one handle kept in fade_
    // serves for both.
    tweens.ValueTo(GetObject(), first.EndColor().a, 0, kFadeSeconds, [this](float alpha) { SetEndAlpha(alpha); },
                   {.delay = kStaySeconds, .ease = rt::Ease::EaseOutSine});
}

bool WheelTrail::IsFading() const { return rt::Tweens::Of(GetWorld()).IsRunning(fade_); }

void WheelTrail::ChangeSortingLayer(std::string_view sortingLayer) {
    for (rt::TrailRenderer* line : trail) line->SetSortingLayerName(sortingLayer);
}

void WheelTrail::SetStartAlpha(float alpha) {
    for (rt::TrailRenderer* line : trail) {
        rt::Color color = line->StartColor();
        color.a = alpha;
        line->SetStartColor(color);
    }
}

void WheelTrail::SetEndAlpha(float alpha) {
    for (rt::TrailRenderer* line : trail) {
        rt::Color color = line->EndColor();
        color.a = alpha;
        line->SetEndColor(color);
    }
}
