#include "platform/ui/layout/ui_layout.hpp"

#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/system/assets.hpp"
#include "platform/system/log.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/layout/ui_layout_fields.hpp"
#include "platform/ui/layout/ui_layout_parser.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

struct Built {
    Object* object;
    const LayoutElement* element;
};

void Place(RectTransform& rect, const LayoutPlacement& placement) {
    if (placement.anchorMin || placement.anchorMax) {
        rect.SetAnchors(placement.anchorMin.value_or(rect.AnchorMin()), placement.anchorMax.value_or(rect.AnchorMax()));
    }
    if (placement.pivot) rect.SetPivot(*placement.pivot);
    if (placement.sizeDelta) rect.SetSizeDelta(*placement.sizeDelta);
    // Always: a new object sits at its parent's pivot, which is no anchored position in particular.
    rect.SetAnchoredPosition(placement.anchoredPosition.value_or(Vec2{}));
}

// Parents before children, so each rect is placed in a parent of its final size.
Object& Create(World& world, const LayoutElement& element, Object* parent, std::vector<Built>& built) {
    Object& object = world.CreateObject(element.name, parent);
    Place(RectTransform::Of(object), element.placement);
    for (const LayoutWidget& widget : element.widgets) widget.add(object);
    built.push_back({&object, &element});
    for (const LayoutElement& child : element.children) Create(world, child, &object, built);
    if (!element.active) object.SetActive(false);
    return object;
}

Object& Build(World& world, const LayoutElement& root) {
    std::vector<Built> built;
    Object& object = Create(world, root, nullptr, built);
    // References may point anywhere below, so they wait until every element exists.
    for (const Built& each : built) {
        for (const LayoutWidget& widget : each.element->widgets) {
            for (const LayoutReference& reference : widget.references) {
                reference.link(*each.object, *each.object->Find(reference.path));
            }
        }
    }
    return object;
}

}  // namespace

Template LoadLayout(std::string_view assetPath) {
    const std::optional<std::string> text = Assets::ReadText(assetPath);
    if (!text) {
        Log::Error(fmt::format("{}: cannot be read under {}", assetPath, Assets::Root().string()));
        return {};
    }
    LayoutProblems problems;
    std::shared_ptr<const LayoutElement> tree;
    try {
        tree = std::make_shared<const LayoutElement>(ParseLayout(*text, problems));
    } catch (const LayoutPieceLeftOut&) {
        // Reported: nothing of the screen can be shown.
    }
    for (const std::string& problem : problems) Log::Error(fmt::format("{}: {}", assetPath, problem));
    if (!tree) return {};
    std::string name = tree->name;
    return {std::move(name), [tree](World& world) -> Object& { return Build(world, *tree); }};
}

}  // namespace rt
