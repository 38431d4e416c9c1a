/*
 * Keeps the list of signed-in canvases and works on it twice a frame: BeginFrame fits them and
 * dispatches the touches, RenderOverlay fits them again and draws. Both go by the order Canvases
 * gives; drawing follows it forwards and Raycast backwards, so the canvas drawn last is hit first.
 * The list holds Refs, and entries whose canvas has gone are dropped when a frame begins.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>

#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/render/graphics.hpp"
#include "platform/input/input.hpp"
#include "platform/system/system_info.hpp"
#include "platform/ui/ui_raycaster.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "platform/core/world.hpp"

namespace rt {

UiSystem& UiSystem::Of(World& world) {
    if (auto* ui = world.GetSystem<UiSystem>()) return *ui;
    Input& input = Input::Of(world);
    return world.AddSystem<UiSystem>(input);
}

UiSystem::UiSystem(Input& input) : input_(input) {}

Vec2 UiSystem::ScreenSize() const {
    if (const Graphics* graphics = Graphics::Current()) {
        return {static_cast<float>(graphics->OutputWidth()), static_cast<float>(graphics->OutputHeight())};
    }
    return {static_cast<float>(SystemInfo::ScreenWidth()), static_cast<float>(SystemInfo::ScreenHeight())};
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, Ref<Canvas>(&canvas)); }

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas.Get());
    }
    // The sort is stable, so canvases with equal orders stay as they were added: A, B, C with
    // orders 1, 0, 0 come out as B, C, A.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
    const std::vector<Canvas*> canvases = Canvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Graphic* hit = RaycastCanvas(**canvas, screenPoint)) return hit;
    }
    return nullptr;
}

void UiSystem::FitCanvases(const std::vector<Canvas*>& canvases) const {
    const Vec2 screen = ScreenSize();
    for (Canvas* canvas : canvases) canvas->FitTo(screen);
}

void UiSystem::BeginFrame(World&) {
    std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
    // Must come before the touches are processed, since their raycasts test the canvases as fitted
    // here.
    FitCanvases(Canvases());
    pointers_.Process(input_.Touches(), [this](Vec2 point) -> Object* {
        // Raycast collects the canvases afresh on each call, so one that a handler has just
        // disabled no longer catches the next touch.
        Graphic* hit = Raycast(point);
        return hit ? &hit->GetObject() : nullptr;
    });
}

void UiSystem::RenderOverlay(World&) {
    Graphics* graphics = Graphics::Current();
    if (!graphics) return;
    // Collected again rather than kept from BeginFrame, as canvases may have come, gone or changed
    // order since.
    const std::vector<Canvas*> canvases = Canvases();
    // Fitted whether drawn or not: what the frame made reads the same sizes either way.
    FitCanvases(canvases);
    if (!graphics->FrameDrawn()) return;
    const float outputHeight = ScreenSize().y;
    for (const Canvas* canvas : canvases) DrawCanvas(*canvas, *graphics, outputHeight);
}

}  // namespace rt
