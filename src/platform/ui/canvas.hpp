#pragma once
// The root of a screen-space UI, drawn over the world. Its elements are laid
// out in canvas units (see CanvasScaler) and the canvas maps them onto the
// screen: its object sits at the screen's centre, scaled by the scale
// factor, so the world space of everything on it is screen points (output
// pixels, bottom-left origin), the space touches come in. Its RectTransform
// is the whole screen in canvas units.
//
// Canvases draw by sorting order (equal orders in the order they were
// enabled) and their elements in hierarchy order: a parent before its
// children, children by sibling index; touches go the reverse way. Keep
// canvases at the root of the hierarchy; a canvas below another is drawn as
// an ordinary part of that one.

#include "platform/core/behaviour.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/core/math.hpp"

namespace rt {

class Canvas : public Behaviour {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const CanvasScaler& Scaler() const { return scaler_; }
    void SetScaler(const CanvasScaler& scaler);
    /// Screen pixels per canvas unit, as last fitted.
    float ScaleFactor() const { return scaleFactor_; }
    /// Not below another canvas: drawn and touched on its own.
    bool IsRootCanvas() const;

    /// Lays the canvas over a screen of this size (the UI system does it every frame).
    void FitTo(Vec2 screenSize);

    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    CanvasScaler scaler_;
    float scaleFactor_ = 1;
};

}  // namespace rt
