/*
 * Builds the outline of the filled part of a unit square, with y up, for bars and radial gauges.
 * FilledArea clamps the amount and picks the shape: a box growing from one side, or a fan around
 * the centre.
 */
#include "platform/ui/ui_fill.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

std::vector<Vec2> Box(float left, float bottom, float right, float top) {
    return {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

std::vector<Vec2> HorizontalFill(FillOrigin origin, float amount) {
    // Any origin but Right fills from the left.
    return origin == FillOrigin::Right ? Box(1 - amount, 0, 1, 1) : Box(0, 0, amount, 1);
}

std::vector<Vec2> VerticalFill(FillOrigin origin, float amount) {
    return origin == FillOrigin::Top ? Box(0, 1 - amount, 1, 1) : Box(0, 0, 1, amount);
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
        case FillOrigin::Bottom: break;
    }
    return -90;
}

// Where a ray from the centre at this angle leaves the unit square.
Vec2 EdgePoint(float degrees) {
    const Vec2 direction = Rotate({1, 0}, degrees);
    // Stretches the direction until its longer component is 1: at 45° both are about 0.707, the
    // reach is about 1.414, and the point is the corner (1, 1).
    const float reach = 1 / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vec2{0.5f, 0.5f} + direction * (0.5f * reach);
}

std::vector<Vec2> RadialFill(FillOrigin origin, float amount, bool clockwise) {
    const float start = StartAngle(origin);
    const float turn = clockwise ? -1.0f : 1.0f;
    // Half a turn sweeps 180°, passing the corners at 45° and 135°, so the fan has five points:
    // centre, start, two corners and end. Past half the outline is no longer convex and has to be
    // drawn as triangles around its first point.
    const float sweep = amount * 360;
    std::vector<Vec2> fan{{0.5f, 0.5f}, EdgePoint(start)};
    // Every start lies mid-edge, so the corners come 45°, 135°, ... into the sweep.
    for (float corner = 45; corner < sweep; corner += 90) fan.push_back(EdgePoint(start + turn * corner));
    fan.push_back(EdgePoint(start + turn * sweep));
    return fan;
}

}  // namespace

std::vector<Vec2> FilledArea(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0) return {};
    switch (method) {
        case FillMethod::Horizontal: return HorizontalFill(origin, amount);
        case FillMethod::Vertical: return VerticalFill(origin, amount);
        case FillMethod::Radial360: break;
    }
    return RadialFill(origin, amount, clockwise);
}

}  // namespace rt
