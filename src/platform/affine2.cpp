/*
 * Turns an object's transform into a flat affine map by sampling where the origin and the unit
 * points on x and y land.
 */
#include "platform/affine2.hpp"

#include "platform/object.hpp"

namespace rt {

Affine2 Affine2::Of(const Object& object) {
    const Vec2 origin = object.TransformPoint({0, 0, 0}).xy();
    // Subtracting the origin takes the translation out of both axes, leaving their direction and
    // scale.
    return {origin, object.TransformPoint({1, 0, 0}).xy() - origin, object.TransformPoint({0, 1, 0}).xy() - origin};
}

}  // namespace rt
