/*
 * Scrolls a content rect vertically by rewriting its anchored y. A drag places the content
 * relative to where it was when the drag began, and LateUpdate measures the speed of that
 * movement; after the drag the same velocity feeds Settle, which flings the content on or springs
 * it back. Both paths ask OffsetToBounds how far the content is from a permitted position. The
 * spans are compared in the viewport's local space, so the content has to be the viewport's direct
 * child.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

// Offsets smaller than this are rounding, not a content past its end.
constexpr float kSlack = 0.001f;
// Below this speed (canvas units per second) a fling has ended.
constexpr float kStopSpeed = 1;

// How far a drag past an end shows: less and less of it, never more than the viewport.
float RubberDelta(float overStretch, float viewSize) {
    // The share shown nears 1 as the drag grows but never passes it: 100 units past the end of a
    // 1000-unit viewport show as about 52.
    const float shown = 1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1);
    return std::copysign(shown * viewSize, overStretch);
}

// A critically damped spring towards the target, carrying its velocity from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float seconds) {
    // The lower limit keeps an elasticity of zero from dividing by zero; the spring then just
    // snaps to its target.
    const float omega = 2 / std::max(0.0001f, smoothSeconds);
    const float x = omega * seconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * seconds;
    velocity = (velocity - omega * pull) * decay;
    float next = target + (change + pull) * decay;
    // Never overshoot.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

}  // namespace

RectTransform& ScrollRect::Viewport() const {
    return viewport_ ? *viewport_ : RectTransform::Of(GetObject());
}

void ScrollRect::SetViewport(RectTransform& viewport) {
    viewport_ = &viewport;
    Object& object = viewport.GetObject();
    if (!object.GetComponent<RectMask>()) object.AddComponent<RectMask>();
}

void ScrollRect::Awake() {
    if (!viewport_) SetViewport(RectTransform::Of(GetObject()));
}

ScrollRect::Span ScrollRect::ViewSpan() const {
    const RectF rect = Viewport().Rect();
    return {rect.y, rect.y + rect.h};
}

// The local position is where the pivot sits, so only the distances from the pivot are scaled.
ScrollRect::Span ScrollRect::ContentSpan() const {
    const RectF rect = content_->Rect();
    const Object& object = content_->GetObject();
    const float y = object.LocalPosition().y, scale = object.LocalScale().y;
    return {y + rect.y * scale, y + (rect.y + rect.h) * scale};
}

// The top is checked first, so content that fits is aligned to the viewport's top. With a view
// from -500 to 500, content from -1100 to 400 gives 100 (move up), and content from -400 to 1100
// gives -100 (move down).
float ScrollRect::OffsetToBounds(float shift) const {
    const Span view = ViewSpan();
    Span content = ContentSpan();
    content.bottom += shift;
    content.top += shift;
    float offset = 0;
    if (content.Height() <= view.Height() || content.top < view.top) {
        offset = view.top - content.top;
    } else if (content.bottom > view.bottom) {
        offset = view.bottom - content.bottom;
    }
    return std::abs(offset) < kSlack ? 0 : offset;
}

float ScrollRect::ContentY() const { return content_->AnchoredPosition().y; }

void ScrollRect::SetContentY(float y) { content_->SetAnchoredPosition({content_->AnchoredPosition().x, y}); }

float ScrollRect::VerticalNormalizedPosition() const {
    if (!content_) return 1;
    const Span view = ViewSpan(), content = ContentSpan();
    const float hidden = content.Height() - view.Height();
    if (hidden <= 0) return 1;
    // A view from -500 to 500 over content from -1000 to 1000 hides 1000 units, and (-500 + 1000)
    // / 1000 is 0.5.
    return (view.bottom - content.bottom) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!content_) return;
    const Span view = ViewSpan(), content = ContentSpan();
    const float hidden = content.Height() - view.Height();
    if (hidden <= 0) return;
    const float bottom = view.bottom - position * hidden;
    // Moves by the difference between the wanted and the present bottom, since the anchored y is
    // measured from the anchor point and not from the content's bottom.
    SetContentY(ContentY() + bottom - content.bottom);
}

void ScrollRect::OnPointerDown(const PointerEvent&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!content_) return;
    dragging_ = true;
    pointerStartY_ = Viewport().ScreenPointToLocal(event.position).y;
    contentStartY_ = ContentY();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !content_) return;
    // Measured from the start of the drag rather than summed from frame deltas, so the rubber
    // band's shortening doesn't build up and the content returns with the finger.
    float y = contentStartY_ + Viewport().ScreenPointToLocal(event.position).y - pointerStartY_;
    const float offset = OffsetToBounds(y - ContentY());
    y += offset;
    // The line above put the content exactly at its end; this gives back part of the stretch.
    // Dragged 100 too far up in a 1000-unit viewport, the offset is -100 and the content shows
    // about 52 past its end.
    if (offset != 0 && movement_ == MovementType::Elastic) y -= RubberDelta(offset, ViewSpan().Height());
    SetContentY(y);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!content_) return;
    const float seconds = GetWorld().Time().UnscaledDeltaTime();
    if (seconds <= 0) return;
    if (!dragging_ && (velocity_ != 0 || OffsetToBounds(0) != 0)) Settle(seconds);
    if (dragging_ && inertia_) {
        const float dragVelocity = (ContentY() - previousY_) / seconds;
        // Blends towards the latest speed, by about a sixth per frame at 60 frames a second, so
        // one uneven frame doesn't decide the fling. The cap at 1 keeps frames longer than 0.1 s
        // from overshooting.
        velocity_ = Lerp(velocity_, dragVelocity, std::min(1.0f, seconds * 10));
    }
    // Recorded after settling, so the first frame of a new drag doesn't count the fling's own
    // movement as the finger's.
    previousY_ = ContentY();
}

void ScrollRect::Settle(float seconds) {
    float y = ContentY();
    const float offset = OffsetToBounds(0);
    // Springing back comes before the fling and works with inertia off too; it takes over the
    // fling's velocity, so content that runs past an end slows down smoothly.
    if (movement_ == MovementType::Elastic && offset != 0) {
        y = SmoothDamp(y, y + offset, velocity_, elasticity_, seconds);
        if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
    } else if (inertia_) {
        // The power of the elapsed time makes the slowdown independent of the frame rate: two
        // steps of half a second leave the same speed as one of a second.
        velocity_ *= std::pow(decelerationRate_, seconds);
        if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
        y += velocity_ * seconds;
    } else {
        velocity_ = 0;
    }
    if (movement_ == MovementType::Clamped) y += OffsetToBounds(y - ContentY());
    SetContentY(y);
}

}  // namespace rt
