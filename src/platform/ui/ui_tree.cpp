/*
 * Describes the UI's elements and tells whether a touch can reach them. ListUiElements walks down
 * from each root canvas through ListBelow, which asks WhyNotHittable about each element and keeps
 * only whether there was a reason. That test raycasts at the element's centre and compares the
 * graphic it finds with the element by ancestry. Hit testing stays in screen points; only the
 * listed rects are converted to the reference screen.
 */
#include "platform/ui/ui_tree.hpp"

#include <algorithm>
#include <cmath>
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/reference_screen.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_element_path.hpp"
#include "platform/ui/ui_system.hpp"

namespace rt {
namespace {

struct ScreenBox {
    Vec2 min, max;
};

// A rotated element gets the upright box around its corners: (0, 1), (1, 2), (2, 1) and (1, 0)
// give (0, 0) to (2, 2).
ScreenBox ScreenBoxOf(const RectTransform& rect) {
    const std::array<Vec2, 4> corners = rect.GetWorldCorners();
    ScreenBox box{corners[0], corners[0]};
    for (const Vec2 corner : corners) {
        box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
        box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
    return box;
}

RectF ReferenceRectOf(const RectTransform& rect, Vec2 screen) {
    const ScreenBox box = ScreenBoxOf(rect);
    // Screen points have y up but the result starts at its top-left corner, so that corner pairs
    // min.x with max.y.
    const Vec2 topLeft = ReferencePointOf({box.min.x, box.max.y}, screen);
    const Vec2 bottomRight = ReferencePointOf({box.max.x, box.min.y}, screen);
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

bool IsWithin(const Object& inner, const Object& outer) {
    for (const Object* o = &inner; o; o = o->Parent()) {
        if (o == &outer) return true;
    }
    return false;
}

bool IsOnScreen(Vec2 point, Vec2 screen) {
    // The far edges are outside: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is not.
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

// A button or field that is switched off, or a group above that makes everything below it inert.
bool TakesTouches(const Object& element) {
    if (!GroupState::Of(element).interactable) return false;
    if (const auto* button = element.GetComponent<Button>(); button && !button->IsInteractable()) return false;
    if (const auto* field = element.GetComponent<InputField>(); field && !field->IsInteractable()) return false;
    return true;
}

// Two decimals are finer than any pixel; whole numbers print as such.
nlohmann::ordered_json Rounded(float value) {
    const double rounded = std::round(static_cast<double>(value) * 100) / 100;
    // 12.346 becomes 12.35, and 2.996 becomes the integer 3. The bound keeps the cast within range
    // and also holds back infinity, which equals its own truncation.
    if (rounded == std::trunc(rounded) && std::abs(rounded) < 1e9) return static_cast<long long>(rounded);
    return rounded;
}

void ListBelow(const UiSystem& ui, const Object& object, const std::string& path, Vec2 screen,
               std::vector<UiElement>& elements) {
    // An object without a RectTransform is not listed itself, but its children are, and its step
    // still appears in their paths.
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const auto* text = object.GetComponent<Text>();
        elements.push_back({path, ReferenceRectOf(*rect, screen), object.ActiveInHierarchy(),
                            !WhyNotHittable(ui, object),
                            text ? std::optional<std::string>(text->GetText()) : std::nullopt});
    }
    for (const Object* child : object.Children()) {
        ListBelow(ui, *child, path + "/" + StepOf(*child, object.Children()), screen, elements);
    }
}

}  // namespace

std::string UiElement::ToJson() const {
    nlohmann::ordered_json line{{"path", path},
                        {"rect", {Rounded(rect.x), Rounded(rect.y), Rounded(rect.w), Rounded(rect.h)}},
                        {"active", active},
                        {"hittable", hittable}};
    if (text) line["text"] = *text;
    // Invalid UTF-8 in a text or path is replaced instead of making dump throw, and line breaks
    // are escaped, so the result stays on one line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<UiElement> ListUiElements(const UiSystem& ui) {
    std::vector<UiElement> elements;
    const Vec2 screen = ui.ScreenSize();
    // Gathered first because StepOf takes an object together with all its siblings, which for a
    // root are the other roots.
    std::vector<Object*> roots;
    for (Canvas* canvas : ui.Canvases()) roots.push_back(&canvas->GetObject());
    for (const Object* root : roots) ListBelow(ui, *root, StepOf(*root, roots), screen, elements);
    return elements;
}

Vec2 ScreenCentreOf(const Object& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    if (!rect) return element.Position().xy();
    const ScreenBox box = ScreenBoxOf(*rect);
    return (box.min + box.max) / 2;
}

// The first reason that applies is the one returned, so a covered button that is also switched off
// is reported as covered.
std::optional<std::string> WhyNotHittable(const UiSystem& ui, const Object& element) {
    if (!element.ActiveInHierarchy()) return "is not shown";
    const Vec2 centre = ScreenCentreOf(element);
    if (!IsOnScreen(centre, ui.ScreenSize())) return "is off the screen";
    const Graphic* hit = ui.Raycast(centre);
    if (!hit) return "catches no touch at its centre";
    // The touch fell through to an ancestor: nothing in the element caught it.
    if (IsWithin(element, hit->GetObject()) && &element != &hit->GetObject()) {
        return fmt::format("catches no touch at its centre: it goes to {}", PathOf(ui, hit->GetObject()));
    }
    // A hit on a descendant passes, such as a button's label; what remains here is a graphic
    // outside the element's own branch.
    if (!IsWithin(hit->GetObject(), element)) {
        return fmt::format("is covered at its centre by {}", PathOf(ui, hit->GetObject()));
    }
    if (!TakesTouches(element)) return "is not interactable";
    return std::nullopt;
}

}  // namespace rt
