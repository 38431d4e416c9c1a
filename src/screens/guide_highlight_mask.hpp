#pragma once
// The tutorial's cover: a UI graphic over its whole rect except a hole round
// the control the player must press, catching every touch but those inside
// the hole, so the player can press only that control. The hole follows the
// highlighted control (the arrow) as it moves or resizes.
//
// The hole is copied from the arrow's anchored position and size delta, so
// lay the mask and the arrow in the same parent (or in parents placed
// alike) for the numbers to line up; a hole reaching past the mask's edge is
// not cut to it.

#include "platform/ui/graphic.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class RectTransform;
}

class GuideHighlightMask : public rt::Graphic {
public:
    rt::RectTransform* Arrow() const { return arrow_.Get(); }
    void SetArrow(rt::RectTransform* arrow) { arrow_ = arrow; }
    /// The hole's centre in the mask's local space, and its width and height.
    rt::Vec2 Center() const { return center_; }
    rt::Vec2 Size() const { return size_; }

    /// Takes up a move or resize of the arrow.
    void DoUpdate();
    /// Touches inside the arrow's rect go through to what lies below.
    bool IsRaycastLocationValid(rt::Vec2 screenPoint) const override;

    // Late, so a tween moving the arrow this frame is followed in this frame's drawing.
    void LateUpdate() override { DoUpdate(); }

protected:
    /// Four bands round the hole: left and right the full height, top and
    /// bottom the hole's width, each a quad lower-left, upper-left,
    /// upper-right, lower-right.
    void PopulateMesh(rt::UiMesh& mesh) const override;

private:
    rt::Ref<rt::RectTransform> arrow_;
    rt::Vec2 center_{0, 0};
    rt::Vec2 size_{100, 100};
};
