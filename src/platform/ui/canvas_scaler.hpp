#pragma once
// How a canvas fits a screen. Layouts are written for a reference screen of
// 1080 × 1920 canvas units (portrait); the scale factor says how many screen
// pixels one canvas unit takes on the actual screen.
//
// The game fits by Expand: the scale is the smaller of the width and height
// ratios, so the whole reference area is always on screen and the canvas
// only ever grows beyond it: taller on a screen narrower than 9:16 (the top
// and bottom bars move apart), wider on a broader one or a landscape window
// (stretched backgrounds fill the sides). MatchWidthOrHeight blends the two
// ratios logarithmically instead (0: follow the width, 1: the height), which
// can cut into the reference area; it is there for screens that want it.

#include "platform/core/math.hpp"

namespace rt {

struct CanvasScaler {
    enum class Mode { Expand, MatchWidthOrHeight };

    Vec2 referenceResolution{1080, 1920};
    Mode mode = Mode::Expand;
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vec2 screenSize) const;
};

}  // namespace rt
