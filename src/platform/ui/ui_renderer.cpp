/*
 * Draws a canvas by walking its object tree, with the group state handed down by value and the
 * settings common to the whole canvas held in Pass. DrawTree deals with activity, groups and
 * clipping, DrawOwnGraphics with the graphics of one object.
 */
#include "platform/ui/ui_renderer.hpp"

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_mask.hpp"

namespace rt {
namespace {

struct Pass {
    Graphics& graphics;
    float pixelsPerUnit;
    float outputHeight;
};

void DrawOwnGraphics(const Object& object, const GroupState& group, const Pass& pass) {
    const auto& components = object.Components();
    // By index: a graphic may add components (its RectTransform) while drawing.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        graphic->Draw({pass.graphics, pass.pixelsPerUnit, pass.outputHeight, group.alpha});
    }
}

void DrawTree(const Object& object, GroupState group, const Pass& pass) {
    if (!object.ActiveInHierarchy()) return;
    group = group.Entering(object);
    DrawOwnGraphics(object, group, pass);
    const auto* mask = object.GetComponent<RectMask>();
    // Read once, so that PushClip and PopClip stay paired even if drawing the children switches
    // the mask on or off.
    const bool clips = mask && mask->Enabled();
    // Pushed after the object's own graphics are drawn, so the mask clips its descendants but not
    // itself.
    if (clips) pass.graphics.PushClip(mask->OutputClip(pass.outputHeight));
    for (const Object* child : object.Children()) DrawTree(*child, group, pass);
    if (clips) pass.graphics.PopClip();
}

}  // namespace

void DrawCanvas(const Canvas& canvas, Graphics& graphics, float outputHeight) {
    DrawTree(canvas.GetObject(), {}, {graphics, canvas.ScaleFactor(), outputHeight});
}

}  // namespace rt
