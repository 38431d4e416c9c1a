/*
 * Turns a screen size into the pixels one canvas unit covers, by comparing it with the reference
 * resolution.
 */
#include "platform/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    // Negated so that a NaN ratio also falls back to 1.
    if (!(byWidth > 0 && byHeight > 0)) return 1;
    if (mode == Mode::Expand) return std::min(byWidth, byHeight);
    // Ratios of 2 and 0.5 blended halfway average 1 and -1 to 0, so the scale is 1.
    const float blend = Lerp(std::log2(byWidth), std::log2(byHeight), Clamp01(matchWidthOrHeight));
    return std::exp2(blend);
}

}  // namespace rt
