#pragma once
// A vertical scroll view: a content rect (a child of the viewport, as tall
// as its rows) that the player drags up and down inside the viewport (the
// scroll view's own rect unless set), clipped to it by a RectMask the view
// puts on the viewport. Let go, the content flings on and slows down, on
// real time so it scrolls in a paused game too. Past the ends it either
// stretches and springs back (elastic) or stops dead (clamped). Content no
// taller than the viewport stays at the top.
//
// Give the viewport a graphic that catches touches (a transparent image) so
// drags between the rows scroll too. Touching the view stops a fling.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {

class RectTransform;

class ScrollRect : public Behaviour {
public:
    enum class MovementType { Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform& Viewport() const;
    void SetViewport(RectTransform& viewport);

    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType movement) { movement_ = movement; }
    /// Seconds the content takes to spring back from past an end.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    /// The share of fling speed left after a second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    /// 1 with the content's top at the viewport's top, 0 with its bottom at
    /// the viewport's bottom; beyond while stretched past an end.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// Canvas units per second the content moves up.
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }

    void Awake() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void LateUpdate() override;

private:
    struct Span {
        float bottom = 0, top = 0;
        float Height() const { return top - bottom; }
    };
    Span ViewSpan() const;
    Span ContentSpan() const;
    /// How far the content, moved up by `shift`, must move up more to sit within its ends.
    float OffsetToBounds(float shift) const;
    float ContentY() const;
    void SetContentY(float y);
    void Settle(float seconds);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    bool dragging_ = false;
    float pointerStartY_ = 0;
    float contentStartY_ = 0;
    float previousY_ = 0;
    float velocity_ = 0;
};

}  // namespace rt
