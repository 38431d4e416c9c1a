/*
 * Converts points between the world, the screen and the target with one scale, taken from the
 * target's height alone. Going to the screen subtracts the camera's position, undoes its rotation,
 * scales, and moves the origin from the centre to the corner; coming back runs those steps in
 * reverse. The target mappings reuse the screen one and flip y.
 */
#include "platform/render/ortho_projection.hpp"

#include <algorithm>

namespace rt {
namespace {

constexpr float kSmallestSize = 1e-4f;  // a zero-sized view would divide by zero

}  // namespace

// A target 1920 pixels tall with orthographicSize 5 gives 1920 / 10 = 192.
float OrthoProjection::PixelsPerUnit() const { return pixelSize.y / (2 * std::max(orthographicSize, kSmallestSize)); }

Vec3 OrthoProjection::WorldToScreen(Vec3 world) const {
    const Vec2 inView = Rotate(world.xy() - position.xy(), -rotation) * PixelsPerUnit();
    return {inView + pixelSize * 0.5f, world.z - position.z};
}

Vec3 OrthoProjection::ScreenToWorld(Vec3 screen) const {
    const Vec2 inView = (screen.xy() - pixelSize * 0.5f) / PixelsPerUnit();
    return {position.xy() + Rotate(inView, rotation), position.z + screen.z};
}

Vec2 OrthoProjection::WorldToTarget(Vec2 world) const {
    const Vec3 screen = WorldToScreen(world);
    return {screen.x, pixelSize.y - screen.y};
}

Affine2 OrthoProjection::WorldToTargetTransform() const {
    // Screen y grows up and target y down, so the world's axes land turned and flipped.
    const Vec2 right = Rotate({PixelsPerUnit(), 0}, -rotation);
    const Vec2 up = Rotate({0, PixelsPerUnit()}, -rotation);
    // An affine map is fixed by where it sends the origin and the two axes. Only the axes are
    // negated here, because WorldToTarget has already flipped the origin.
    return {WorldToTarget({0, 0}), {right.x, -right.y}, {up.x, -up.y}};
}

std::array<Vec2, 4> OrthoProjection::VisibleCorners() const {
    const float halfHeight = std::max(orthographicSize, kSmallestSize);
    const float halfWidth = halfHeight * Aspect();
    const Vec2 centre = position.xy();
    return {centre + Rotate({-halfWidth, -halfHeight}, rotation), centre + Rotate({halfWidth, -halfHeight}, rotation),
            centre + Rotate({halfWidth, halfHeight}, rotation), centre + Rotate({-halfWidth, halfHeight}, rotation)};
}

Bounds OrthoProjection::VisibleBounds() const {
    const std::array<Vec2, 4> corners = VisibleCorners();
    return Bounds::Around(corners);
}

}  // namespace rt
