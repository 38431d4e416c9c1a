/*
 * Clips drawing to the screen-aligned box around the rect's world corners, while touches are
 * tested against the rect itself.
 */
#include "platform/ui/rect_mask.hpp"

#include <algorithm>

#include "platform/ui/rect_transform.hpp"

namespace rt {

RectF RectMask::OutputClip(float outputHeight) const {
    const auto corners = RectTransform::Of(GetObject()).GetWorldCorners();
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    // Flipping y makes the box's top edge its origin: on a 1000-pixel-high output, a high.y of 900
    // becomes 100.
    return {low.x, outputHeight - high.y, high.x - low.x, high.y - low.y};
}

bool RectMask::LetsThrough(Vec2 screenPoint) const {
    return RectTransform::Of(GetObject()).ContainsScreenPoint(screenPoint);
}

}  // namespace rt
