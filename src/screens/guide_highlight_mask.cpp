/*
 * Copies the arrow's centre and size once per update and draws the cover as four quads round that
 * copy. Touches are tested against the arrow itself, so the copy serves the drawing only.
 */
#include "screens/guide_highlight_mask.hpp"

#include <array>

#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_mesh.hpp"

void GuideHighlightMask::DoUpdate() {
    const rt::RectTransform* arrow = arrow_.Get();
    if (!arrow) return;
    const rt::Vec2 center = arrow->AnchoredPosition(), size = arrow->SizeDelta();
    // An unmoved arrow costs no mesh rebuild.
    if (center == center_ && size == size_) return;
    center_ = center;
    size_ = size;
    SetVerticesDirty();
}

bool GuideHighlightMask::IsRaycastLocationValid(rt::Vec2 screenPoint) const {
    const rt::RectTransform* arrow = arrow_.Get();
    // Without an arrow the whole mask catches touches, though a hole is still drawn from the last
    // copied numbers.
    return !(arrow && arrow->ContainsScreenPoint(screenPoint));
}

void GuideHighlightMask::PopulateMesh(rt::UiMesh& mesh) const {
    const rt::RectF outer = GetRectTransform().Rect();
    const float left = outer.x, bottom = outer.y, right = outer.x + outer.w, top = outer.y + outer.h;
    // A centre of (10, 0) with size (100, 100) gives a hole from x -40 to 60 and y -50 to 50.
    const rt::Vec2 half = size_ / 2;
    const float holeLeft = center_.x - half.x, holeBottom = center_.y - half.y;
    const float holeRight = center_.x + half.x, holeTop = center_.y + half.y;
    const rt::Color color = GetColor();
    constexpr std::array<rt::Vec2, 4> kNoTexture{};
    const auto band = [&](float x0, float y0, float x1, float y1) {
        mesh.AddQuad({rt::Vec2{x0, y0}, rt::Vec2{x0, y1}, rt::Vec2{x1, y1}, rt::Vec2{x1, y0}}, color, kNoTexture);
    };
    band(left, bottom, holeLeft, top);
    band(holeLeft, holeTop, holeRight, top);
    band(holeRight, bottom, right, top);
    band(holeLeft, bottom, holeRight, holeBottom);
}
