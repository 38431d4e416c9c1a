/*
 * Builds an orthographic view from the camera's object, size and output, and converts points
 * through it. Nothing is cached: each conversion reads the object's place and the output's pixel
 * size afresh, so a moved camera or resized window counts at once. Enabling adds the camera to its
 * world's render system, whose cameras the search for the main one walks.
 */
#include "platform/render/camera.hpp"

#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/render/render_system.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

std::uint64_t nextSerial = 0;

}  // namespace

Camera* Camera::Main() {
    World* world = World::Current();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(World& world) {
    const RenderSystem* system = world.GetSystem<RenderSystem>();
    if (!system) return nullptr;
    for (Camera* camera : system->Cameras()) {
        if (camera->GetObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// One counter serves every world, so cameras in different worlds don't share a serial either.
Camera::Camera() : serial_(nextSerial++) {}

Vec2 Camera::PixelSize() const {
    if (targetTexture_) {
        return {static_cast<float>(targetTexture_->Width()), static_cast<float>(targetTexture_->Height())};
    }
    if (const Graphics* graphics = Graphics::Current()) {
        return {static_cast<float>(graphics->OutputWidth()), static_cast<float>(graphics->OutputHeight())};
    }
    return kScreenWithoutDevice;
}

OrthoProjection Camera::Projection() const {
    const Object& object = GetObject();
    return {object.Position(), object.Rotation(), orthographicSize_, PixelSize()};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const OrthoProjection view = Projection();
    // On a 1080 × 1920 output, viewport (0.5, 0.25) becomes pixel (540, 480); z goes through
    // unscaled.
    return view.ScreenToWorld({viewport.x * view.pixelSize.x, viewport.y * view.pixelSize.y, viewport.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const OrthoProjection view = Projection();
    const Vec3 screen = view.WorldToScreen(world);
    return {screen.x / view.pixelSize.x, screen.y / view.pixelSize.y, screen.z};
}

void Camera::Render() {
    if (Graphics* graphics = Graphics::Current()) RenderSystem::Of(GetWorld()).RenderCamera(*graphics, *this);
}

void Camera::OnEnable() {
    system_ = &RenderSystem::Of(GetWorld());
    system_->Add(*this);
}

void Camera::OnDisable() {
    // Null unless enabled, so a repeated disable does nothing, and removal reaches the system that
    // took the camera.
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

}  // namespace rt
