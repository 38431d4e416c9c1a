/*
 * Finds the area the dragged picture covers most and tells the drag handler when that becomes a
 * different one. Each sweep compares the picture's box with those of the active areas, and inArea_
 * remembers the last one reported.
 */
#include "yard/collider_car.hpp"

#include <algorithm>
#include <array>

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "yard/drag_car.hpp"

namespace {

struct Box {
    rt::Vec2 min, max;
};

// A rotated rectangle is measured by the upright box around its corners, which is larger than the
// rectangle itself.
Box ScreenBoxOf(const rt::RectTransform& rect) {
    const std::array<rt::Vec2, 4> corners = rect.GetWorldCorners();
    Box box{corners[0], corners[0]};
    for (const rt::Vec2 corner : corners) {
        box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
        box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
    return box;
}

float OverlapArea(const Box& a, const Box& b) {
    const float width = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float height = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    // Both sides must be positive: boxes apart by 3 and 4 units give -3 and -4, whose product
    // would pass for an overlap of 12.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

rt::Object* ColliderCar::MostOverlappedArea() const {
    const Box picture = ScreenBoxOf(rt::RectTransform::Of(GetObject()));
    rt::Object* best = nullptr;
    float bestOverlap = 0;
    for (const rt::Ref<rt::RectTransform>& area : areas) {
        if (!area || !area->GetObject().ActiveInHierarchy()) continue;
        const float overlap = OverlapArea(picture, ScreenBoxOf(*area));
        // On a tie the area listed first stays, and one without overlap never wins.
        if (overlap <= bestOverlap) continue;
        bestOverlap = overlap;
        best = &area->GetObject();
    }
    return best;
}

void ColliderCar::Sweep() {
    rt::Object* area = MostOverlappedArea();
    // Being over no area keeps inArea_, so coming back to the same one is not reported again.
    if (!area || inArea_ == area) return;
    inArea_ = area;
    if (dragCar) dragCar->TriggerEnter2D(*area);
}
