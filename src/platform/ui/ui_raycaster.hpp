#pragma once
// Finding what a touch lands on: a canvas's elements in reverse draw order
// (children before their parent, later siblings first), so the top-most
// element wins. Skipped: inactive objects, disabled graphics, graphics that
// are not raycast targets or sit in a group that doesn't block raycasts,
// elements below a RectMask the point is outside of, and graphics whose
// filter lets the point through.

#include "platform/core/math.hpp"

namespace rt {

class Canvas;
class Graphic;

/// The top-most graphic of the canvas at a screen point, or null.
Graphic* RaycastCanvas(const Canvas& canvas, Vec2 screenPoint);

}  // namespace rt
