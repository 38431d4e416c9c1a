#pragma once
// The part of an image a fill shows (progress bars, round timers), as a
// convex polygon in the unit square (0, 0 lower left) to be drawn as a fan
// from its first point.
//
// Horizontal fills from the left or right edge, vertical from the bottom or
// top. Radial360 sweeps round the centre from the middle of the origin edge,
// clockwise or not; its angles are those of the square the rect is mapped
// onto, so a quarter fill covers a quarter of any rect.

#include <vector>

#include "platform/core/math.hpp"

namespace rt {

enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Horizontal fills take Left or Right (others read as Left), vertical ones
/// Bottom or Top (others read as Bottom); radial ones start at any.
enum class FillOrigin { Left, Right, Bottom, Top };

/// Empty for nothing to show (amount 0); amount is clamped to 0..1.
std::vector<Vec2> FilledArea(FillMethod method, FillOrigin origin, float amount, bool clockwise);

}  // namespace rt
