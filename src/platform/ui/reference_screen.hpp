#pragma once
// The reference screen scripted play and the UI tree speak in: the output
// stretched onto 1080 × 1920 units, with the origin at the top-left corner
// and y down, as a screenshot is read. On a 9:16 screen a unit is a canvas
// unit; on any other shape the two axes are scaled apart, so that every
// point of the screen, and no point off it, lies on the reference screen and
// a script plays the same on every window size.

#include "platform/core/math.hpp"

namespace rt {

inline constexpr Vec2 kReferenceScreen{1080, 1920};

/// A screen point (output pixels, bottom-left origin, y up) on the reference screen.
Vec2 ReferencePointOf(Vec2 screenPoint, Vec2 screenSize);
/// A point of the reference screen as a screen point.
Vec2 ScreenPointOf(Vec2 referencePoint, Vec2 screenSize);
/// Whether a point lies on the reference screen, its edges included.
bool OnReferenceScreen(Vec2 referencePoint);

}  // namespace rt
