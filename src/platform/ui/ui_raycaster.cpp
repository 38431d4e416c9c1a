/*
 * Walks the canvas tree in the opposite order to drawing and returns the first graphic that
 * accepts the point; Hit handles the hierarchy and OwnHit the graphics of one object.
 */
#include "platform/ui/ui_raycaster.hpp"

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_mask.hpp"

namespace rt {
namespace {

Graphic* OwnHit(const Object& object, const GroupState& group, Vec2 point) {
    if (!group.blocksRaycasts) return nullptr;
    const auto& components = object.Components();
    // Last drawn first; by index, as a graphic may add its RectTransform when asked for it.
    for (std::size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() && graphic->Raycast(point)) {
            return graphic;
        }
    }
    return nullptr;
}

Graphic* Hit(const Object& object, GroupState group, Vec2 point) {
    if (!object.ActiveInHierarchy()) return nullptr;
    // The state is this call's own copy, so what the object's group changes reaches its
    // descendants but not its siblings.
    group = group.Entering(object);
    const auto* mask = object.GetComponent<RectMask>();
    // The mask cuts off only the children; the object's own graphics are tested below either way.
    if (!mask || !mask->Enabled() || mask->LetsThrough(point)) {
        const auto& children = object.Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (Graphic* hit = Hit(**child, group, point)) return hit;
        }
    }
    return OwnHit(object, group, point);
}

}  // namespace

Graphic* RaycastCanvas(const Canvas& canvas, Vec2 screenPoint) { return Hit(canvas.GetObject(), {}, screenPoint); }

}  // namespace rt
