#pragma once
// Headings in degrees, counter-clockwise from the x axis, as the steering and
// the rope around a pin measure them.

#include "platform/core/math.hpp"

namespace Quorvane {

/// The heading of a unit direction, in (−90, 270]: (1, 0) → 0, (0, 1) → 90,
/// (−1, 0) → 180, (0, −1) → 270, and the lower right quadrant is negative.
float DirectionToDegree(rt::Vec2 direction);

/// An angle in degrees wrapped into [0, 360): 360 gives 0 and −90 gives 270.
float NormalizedDegrees(float degrees);

/// The unsigned angle between the x axis and b − a in degrees, negated when b lies below a.
float AngleBetweenVector2(rt::Vec2 a, rt::Vec2 b);

}  // namespace Quorvane
