#pragma once
// An orthographic camera: shows the world round its object's position,
// turned with its object's rotation, `orthographicSize` units from the centre
// to the top edge, as wide as its output's aspect asks. Every enabled camera
// draws each frame, in ascending depth, onto the output or into its target
// texture; the first enabled one tagged "MainCamera" is Main().
//
// Screen points are pixels of what the camera draws onto (its target texture,
// else the output; a 1080 × 1920 portrait screen without a device), origin
// bottom-left, y up; their z is the distance in front of the camera.

#include <cstdint>
#include <memory>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/render/ortho_projection.hpp"
#include "platform/core/layer_mask.hpp"

namespace rt {

class RenderSystem;
class Texture;

class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Nothing };

    static constexpr Vec2 kScreenWithoutDevice{1080, 1920};

    /// The first enabled camera tagged "MainCamera" in the current world, or null.
    static Camera* Main();
    static Camera* Main(World& world);

    Camera();

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    /// Cameras draw from the lowest depth up; equal depths in creation order.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    ClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    /// The object layers it shows (Object::Layer() bits).
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }

    /// A render target of the graphics device to draw into instead of the output.
    const std::shared_ptr<Texture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<Texture> target) { targetTexture_ = std::move(target); }

    /// The size in pixels of what it draws onto.
    Vec2 PixelSize() const;
    float Aspect() const { return Projection().Aspect(); }
    /// The view as it stands now.
    OrthoProjection Projection() const;

    Vec3 WorldToScreenPoint(Vec3 world) const { return Projection().WorldToScreen(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return Projection().ScreenToWorld(screen); }
    /// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    /// Draws what the camera sees now, outside the frame's own pass (a
    /// snapshot into its target texture); nothing without a graphics device.
    void Render();

    /// Creation order, which breaks ties of depth.
    std::uint64_t Serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    float depth_ = 0;
    Color backgroundColor_{0.19f, 0.3f, 0.47f};
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    LayerMask cullingMask_ = LayerMask::Everything();
    std::shared_ptr<Texture> targetTexture_;
    std::uint64_t serial_;
    RenderSystem* system_ = nullptr;  // while enabled
};

}  // namespace rt
