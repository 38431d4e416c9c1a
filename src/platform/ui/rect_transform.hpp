#pragma once
// The placement of a UI element: a rectangle anchored in its parent's, as a
// UI engine's rect transform does it.
//
// The anchors are fractions of the parent's rectangle (anchorMin at the lower
// left, anchorMax at the upper right). Equal anchors pin a point of the
// parent and sizeDelta is the size; apart, they stretch with the parent and
// sizeDelta is added to the stretched size. The pivot (fractions of the own
// size) is the point the anchoredPosition places, measured from the anchor
// point, and the point the object rotates and scales about: it sits at the
// object's local position. All lengths are canvas units (y up).
//
// The local position is the object's own, so tweens and Object::SetPosition
// move an element as they move anything; the anchored position is read from
// it. Changing an element's size, anchors or pivot keeps the anchored
// positions of it and everything below it, as a resized parent keeps its
// children anchored.
//
// World space for the elements of a canvas is the screen (see Canvas): world
// corners are screen points. The parent rectangle is that of the nearest
// RectTransform up the hierarchy; plain objects in between are taken as
// sitting at its pivot, unturned and unscaled.

#include <array>

#include "platform/core/behaviour.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

namespace rt {

class RectTransform : public Behaviour {
public:
    /// The object's rect transform, added on first use.
    static RectTransform& Of(Object& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Fills the parent: anchors at its corners, no offsets.
    void StretchToParent();

    /// The rectangle in the object's local space: x, y is its lower-left
    /// corner relative to the pivot.
    RectF Rect() const;
    Vec2 Size() const;
    /// Lower-left, upper-left, upper-right, lower-right, in local and in world space.
    std::array<Vec2, 4> GetLocalCorners() const;
    std::array<Vec2, 4> GetWorldCorners() const;

    Vec2 ScreenPointToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// The RectTransform this one is anchored in, or null at the top (a canvas).
    RectTransform* ParentRect() const;

private:
    /// The point of the parent's rect (in the parent's local space) that the anchored position is measured from.
    Vec2 AnchorReference() const;
    /// Applies a change of size, anchors or pivot, keeping the anchored positions below.
    template <class Change>
    void Resize(Change change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace rt
