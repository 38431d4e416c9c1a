/*
 * Converts between output pixels with y up and fixed reference units with y down, scaling each
 * axis by itself.
 */
#include "platform/ui/reference_screen.hpp"

namespace rt {

Vec2 ReferencePointOf(Vec2 screenPoint, Vec2 screenSize) {
    // Neither side of the screen may be zero here. On a 540 × 960 screen, (270, 960) becomes (540,
    // 0).
    return {screenPoint.x / screenSize.x * kReferenceScreen.x,
            (screenSize.y - screenPoint.y) / screenSize.y * kReferenceScreen.y};
}

Vec2 ScreenPointOf(Vec2 referencePoint, Vec2 screenSize) {
    return {referencePoint.x / kReferenceScreen.x * screenSize.x,
            screenSize.y - referencePoint.y / kReferenceScreen.y * screenSize.y};
}

bool OnReferenceScreen(Vec2 referencePoint) {
    return referencePoint.x >= 0 && referencePoint.x <= kReferenceScreen.x && referencePoint.y >= 0 &&
           referencePoint.y <= kReferenceScreen.y;
}

}  // namespace rt
