/*
 * Ties a renderer to its world's RenderSystem from enable to disable, and turns sorting layer
 * names into stored ids through that system's table.
 */
#include "platform/render/renderer.hpp"

#include "platform/render/render_system.hpp"
#include "platform/render/sorting_layers.hpp"

namespace rt {
namespace {

std::uint64_t nextSerial = 0;

}  // namespace

// Post-increment, so the first renderer constructed gets 0, the next 1.
Renderer::Renderer() : serial_(nextSerial++) {}

const std::string& Renderer::SortingLayerName() const {
    return RenderSystem::Of(GetWorld()).Layers().NameOf(sortingLayerId_);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerId_ = RenderSystem::Of(GetWorld()).Layers().IdOf(name);
}

void Renderer::OnEnable() {
    system_ = &RenderSystem::Of(GetWorld());
    system_->Add(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    // Disabling without a prior enable does nothing.
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

}  // namespace rt
