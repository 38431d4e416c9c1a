/*
 * Builds an affine map by sending three local points through an object's transform, and can
 * restate it relative to another object.
 */
#include "platform/core/affine2.hpp"

#include <algorithm>

#include "platform/core/object.hpp"

namespace rt {

Affine2 Affine2::Of(const Object& object) {
    const Vec2 origin = object.TransformPoint({0, 0, 0}).xy();
    return {origin, object.TransformPoint({1, 0, 0}).xy() - origin, object.TransformPoint({0, 1, 0}).xy() - origin};
}

Affine2 Affine2::InFrameOf(const Object& object, const Object* frame) {
    const Affine2 world = Of(object);
    if (!frame) return world;
    const float turn = -frame->Rotation();
    // Axes are directions, so they are only turned; the origin is shifted by the frame's position
    // first.
    return {Rotate(world.origin - frame->Position().xy(), turn), Rotate(world.xAxis, turn), Rotate(world.yAxis, turn)};
}

float Affine2::RadiusScale() const { return std::max(xAxis.Length(), yAxis.Length()); }

}  // namespace rt
