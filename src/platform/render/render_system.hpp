#pragma once
// Draws the world: in the frame's Render pass, every enabled camera in
// ascending depth clears its target (if it says so) and draws every enabled
// renderer on an active object whose layer it shows and whose bounds it sees,
// bottom to top by (sorting layer, sorting order, creation). Renderers and
// cameras join while enabled and leave when disabled, so nothing scans the
// world. Trails and particles advance in the Animate pass (step 6 of the
// frame, on scaled time) whether or not anything is drawn: a world without a
// graphics device still runs its effects' clocks, and its Render costs nothing;
// so does a frame the device does not draw (Graphics::FrameDrawn).
//
// Given an output background (the app loop's), a drawn frame clears the output
// once: the first camera that draws onto it clears it anyway when it says so,
// else the pass clears it with the background before any camera draws.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

class Camera;
class Graphics;
class Renderer;
class World;

class RenderSystem : public WorldSystem {
public:
    /// The world's render system, added on first use.
    static RenderSystem& Of(World& world);

    /// What the last Render pass did, summed over its cameras (and any
    /// Camera::Render since).
    struct Stats {
        int cameras = 0;
        int drawn = 0;   // renderers drawn
        int culled = 0;  // renderers on a shown layer that a camera did not see
        int clears = 0;  // of the output and of the cameras' targets
    };

    SortingLayers& Layers() { return layers_; }
    const SortingLayers& Layers() const { return layers_; }

    /// The enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    std::size_t RendererCount() const { return renderers_.size(); }
    const Stats& LastFrameStats() const { return stats_; }

    /// What a drawn frame shows where nothing is drawn; none leaves the output
    /// as it is to whatever cameras clear it (the default).
    void SetOutputBackground(std::optional<Color> color) { outputBackground_ = color; }

    /// Draws one camera now, onto its target texture or the output.
    void RenderCamera(Graphics& graphics, Camera& camera);

    void Animate(World& world) override;
    void Render(World& world) override;

private:
    friend class Camera;
    friend class Renderer;

    struct Queued {
        int layerRank;
        int order;
        std::uint64_t serial;
        Renderer* renderer;
    };

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Draw(Graphics& graphics, Camera& camera);
    /// Whether the first camera in order that draws onto the output clears it.
    bool OutputClearedByACamera() const;

    SortingLayers layers_;
    std::vector<Renderer*> renderers_;  // enabled ones; each knows its slot
    std::vector<Renderer*> advancing_;
    std::vector<Camera*> cameras_;
    // Reused every frame so that drawing allocates nothing once warm.
    std::vector<Camera*> cameraOrder_;
    std::vector<Queued> queue_;
    Stats stats_;
    std::optional<Color> outputBackground_;
};

}  // namespace rt
