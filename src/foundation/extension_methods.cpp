/*
 * Measures heading differences and projects points onto lines.
 */
#include "foundation/extension_methods.hpp"

#include "foundation/angles.hpp"

namespace Quorvane {

float ExtensionMethods::AngleTo(rt::Vec2 a, rt::Vec2 b) { return DirectionToDegree(b) - DirectionToDegree(a); }

rt::Vec3 ExtensionMethods::NearestPointOnLine(rt::Vec3 v, const Ray& ray) {
    // With unit length, the dot product below is a signed distance from the origin.
    const rt::Vec3 direction = ray.direction.Normalized();
    return ray.origin + direction * rt::Dot(v - ray.origin, direction);
}

}  // namespace Quorvane
