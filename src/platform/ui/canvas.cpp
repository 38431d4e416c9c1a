/*
 * Keeps a root canvas fitted to the screen: enabling it registers it with the UI system and fits
 * it, and a new scaler fits it again.
 */
#include "platform/ui/canvas.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/core/world.hpp"

namespace rt {

void Canvas::SetScaler(const CanvasScaler& scaler) {
    scaler_ = scaler;
    FitTo(UiSystem::Of(GetWorld()).ScreenSize());
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent so that the canvas cannot find itself.
    const Object* parent = GetObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::FitTo(Vec2 screenSize) {
    if (!IsRootCanvas()) return;
    scaleFactor_ = scaler_.ScaleFactor(screenSize);
    RectTransform& rect = RectTransform::Of(GetObject());
    rect.SetPivot({0.5f, 0.5f});
    // At scale factor 2, a 1080 x 1920 screen gives 540 x 960 units, centred at (540, 960).
    rect.SetSizeDelta(screenSize / scaleFactor_);
    Object& object = GetObject();
    object.SetLocalPosition({screenSize / 2, 0});
    object.SetLocalRotation(0);
    object.SetLocalScale({scaleFactor_, scaleFactor_, 1});
}

void Canvas::OnEnable() {
    UiSystem& ui = UiSystem::Of(GetWorld());
    ui.AddCanvas(*this);
    FitTo(ui.ScreenSize());
}

void Canvas::OnDisable() {
    if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace rt
