/*
 * Keeps the enabled renderers and cameras and turns them into sorted draw calls. Render puts the
 * cameras in order, clears the output if no camera will do it in time, and passes each one to
 * RenderCamera, which sets the target and has Draw cull, sort and draw. Animate runs apart from
 * this, over the renderers that advance. The lists hold plain pointers, so whatever joins must be
 * removed before it is destroyed.
 */
#include "platform/render/render_system.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/world.hpp"

namespace rt {

RenderSystem& RenderSystem::Of(World& world) {
    if (RenderSystem* system = world.GetSystem<RenderSystem>()) return *system;
    return world.AddSystem<RenderSystem>();
}

void RenderSystem::Add(Renderer& renderer) {
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
    if (renderer.Advances()) advancing_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
    // The last one takes its slot: order here means nothing, drawing sorts.
    Renderer* last = renderers_.back();
    // Removing A from A, B, C leaves C, B, with C now in slot 0. When the renderer is itself the
    // last, both assignments change nothing and the pop removes it.
    renderers_[renderer.slot_] = last;
    last->slot_ = renderer.slot_;
    renderers_.pop_back();
    // Advances() must answer as it did in Add, or a stale pointer would stay in advancing_.
    if (renderer.Advances()) std::erase(advancing_, &renderer);
}

void RenderSystem::Add(Camera& camera) { cameras_.push_back(&camera); }

void RenderSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::Animate(World& world) {
    const Time& time = world.Time();
    for (Renderer* renderer : advancing_) renderer->Advance(time);
}

void RenderSystem::Render(World&) {
    // Reset before the early return, so a frame that is not drawn reports zeros.
    stats_ = {};
    Graphics* graphics = Graphics::Current();
    if (!graphics || !graphics->FrameDrawn()) return;
    cameraOrder_.assign(cameras_.begin(), cameras_.end());
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [](const Camera* a, const Camera* b) {
        // std::sort does not keep equal elements in order, so the serial settles ties between
        // equal depths.
        return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->Serial() < b->Serial();
    });
    if (outputBackground_ && !OutputClearedByACamera()) {
        graphics->Clear(*outputBackground_);
        ++stats_.clears;
    }
    for (Camera* camera : cameraOrder_) RenderCamera(*graphics, *camera);
}

bool RenderSystem::OutputClearedByACamera() const {
    // Only the first output camera matters: a clear by a later one would come after something had
    // been drawn. This reads cameraOrder_, so Render must have sorted it already.
    const auto drawsOnOutput = [](const Camera* camera) { return camera->TargetTexture() == nullptr; };
    const auto first = std::find_if(cameraOrder_.begin(), cameraOrder_.end(), drawsOnOutput);
    return first != cameraOrder_.end() && (*first)->GetClearFlags() == Camera::ClearFlags::SolidColor;
}

void RenderSystem::RenderCamera(Graphics& graphics, Camera& camera) {
    Texture* previousTarget = graphics.RenderTarget();
    graphics.SetRenderTarget(camera.TargetTexture().get());
    if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) {
        graphics.Clear(camera.BackgroundColor());
        ++stats_.clears;
    }
    Draw(graphics, camera);
    // Puts back the earlier target, so a camera with its own texture does not redirect later
    // drawing.
    graphics.SetRenderTarget(previousTarget);
    ++stats_.cameras;
}

void RenderSystem::Draw(Graphics& graphics, Camera& camera) {
    const OrthoProjection view = camera.Projection();
    const Bounds seen = view.VisibleBounds();
    const LayerMask mask = camera.CullingMask();
    queue_.clear();
    for (Renderer* renderer : renderers_) {
        // Renderers on hidden layers are skipped before the bounds test and do not count as
        // culled.
        if (!mask.Contains(renderer->GetObject().Layer())) continue;
        if (!renderer->WorldBounds().Intersects(seen)) {
            ++stats_.culled;
            continue;
        }
        queue_.push_back({layers_.RankOf(renderer->SortingLayerId()), renderer->SortingOrder(), renderer->Serial(),
                          renderer});
    }
    std::sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
        if (a.order != b.order) return a.order < b.order;
        return a.serial < b.serial;
    });
    const Affine2 worldToTarget = view.WorldToTargetTransform();
    for (const Queued& queued : queue_) queued.renderer->Draw(graphics, worldToTarget);
    // Added up over cameras, so a renderer drawn by two of them counts twice.
    stats_.drawn += static_cast<int>(queue_.size());
}

}  // namespace rt
