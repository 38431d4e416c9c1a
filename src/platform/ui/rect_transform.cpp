/*
 * Works out a UI rectangle from its parent's: sizes come down the hierarchy through the anchors,
 * while the position lives in the object's local position and is converted to an anchored one on
 * demand. Changes of size, anchors or pivot go through Resize, which writes the anchored positions
 * back, because a moved reference point would otherwise alter them. Sizes are not cached, so each
 * query walks up the parents again.
 */
#include "platform/ui/rect_transform.hpp"

#include <vector>

#include "platform/core/object.hpp"

namespace rt {
namespace {

constexpr Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {rt::Lerp(a.x, b.x, t.x), rt::Lerp(a.y, b.y, t.y)}; }
constexpr Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform& RectTransform::Of(Object& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    for (Object* o = GetObject().Parent(); o; o = o->Parent()) {
        if (auto* rect = o->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

// Recurses up to the topmost rect, whose size is its sizeDelta alone. In a parent 400 wide,
// anchors at 0.25 and 0.75 with a sizeDelta of 20 give 400 * 0.5 + 20 = 220.
Vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{};
    return Times(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

RectF RectTransform::Rect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const RectF area = parent->Rect();
    const Vec2 min{area.x, area.y}, size{area.w, area.h};
    // The pivot picks the point between the two anchors, on each axis by itself: across a parent
    // from -200 to 200, anchors 0 and 1 with a pivot of 0.25 give -100.
    return Lerp(min + Times(size, anchorMin_), min + Times(size, anchorMax_), pivot_);
}

Vec2 RectTransform::AnchoredPosition() const { return GetObject().LocalPosition().xy() - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Object& object = GetObject();
    object.SetLocalPosition({AnchorReference() + position, object.LocalPosition().z});
}

template <class Change>
void RectTransform::Resize(Change change) {
    // Sizes depend only on sizes and anchors up the hierarchy, never on
    // positions, so every anchored position can be read first and put back after.
    std::vector<RectTransform*> below;
    GetObject().GetComponentsInChildren(below, true);
    std::vector<Vec2> kept;
    kept.reserve(below.size());
    for (const RectTransform* rect : below) kept.push_back(rect->AnchoredPosition());
    change();
    // The order of the list doesn't matter, as an anchor reference depends on the parent's rect
    // and not on where the parent sits.
    for (std::size_t i = 0; i < below.size(); ++i) below[i]->SetAnchoredPosition(kept[i]);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Resize([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    Resize([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    Resize([&] { sizeDelta_ = sizeDelta; });
}

// The position has to be cleared by its own call, because Resize carries the old anchored position
// through the two calls before it. At zero the pivot lies on the same fraction of both rectangles,
// so they coincide whatever the pivot is.
void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({});
    SetAnchoredPosition({});
}

std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
    const RectF r = Rect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x + r.w, r.y}};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec2, 4> corners = GetLocalCorners();
    for (Vec2& corner : corners) corner = GetObject().TransformPoint(corner).xy();
    return corners;
}

Vec2 RectTransform::ScreenPointToLocal(Vec2 screenPoint) const {
    return GetObject().InverseTransformPoint(screenPoint).xy();
}

// A rect scaled to nothing on either axis (a button folded before it pops in)
// covers no point; taking the point back through a zero scale would put it at
// the rect's centre.
bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const Vec3 scale = GetObject().LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return Rect().Contains(ScreenPointToLocal(screenPoint));
}

}  // namespace rt
