#pragma once
// A 2D camera's view: a rectangle of the world `2 × orthographicSize` units
// tall, centred on the camera and turned with it, spread over a target of
// `pixelSize` pixels. It maps between the world and
//   - screen points: pixels, origin bottom-left, y up; z is the distance in
//     front of the camera (what rt::Input reports and the UI raycast takes);
//   - target pixels: origin top-left, y down (what Graphics draws in).

#include <array>

#include "platform/core/affine2.hpp"
#include "platform/core/bounds.hpp"
#include "platform/core/math.hpp"

namespace rt {

struct OrthoProjection {
    Vec3 position;             // the camera's, world units
    float rotation = 0;        // degrees about z
    float orthographicSize = 5;
    Vec2 pixelSize{1080, 1920};

    /// Target pixels per world unit.
    float PixelsPerUnit() const;
    float Aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1; }

    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec2 WorldToTarget(Vec2 world) const;
    /// WorldToTarget as a transform, to be applied to many points or composed with an object's.
    Affine2 WorldToTargetTransform() const;
    /// The viewed rectangle's corners in the world: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> VisibleCorners() const;
    /// The box round what the camera sees, for culling.
    Bounds VisibleBounds() const;
};

}  // namespace rt
