/*
 * Builds simple screens out of plain objects. Overlay makes the root canvas, and the other
 * builders hang backdrops, labels and buttons under the parent they are given. Element does the
 * shared placing and TextOn the shared text style, so labels and captions look the same. GroupOf
 * and SetShown then show or hide a whole screen through its canvas group, without touching the
 * single elements.
 */
#include "screens/code_ui.hpp"

#include <utility>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"

namespace code_ui {

namespace {

constexpr int kCaptionFontSize = 48;

// The new object belongs to the parent's world; callers get a reference and add what it shows.
rt::Object& Element(rt::Object& parent, std::string name, rt::Vec2 at, rt::Vec2 size) {
    rt::Object& element = parent.GetWorld().CreateObject(std::move(name), &parent);
    rt::RectTransform& rect = rt::RectTransform::Of(element);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return element;
}

rt::Text& TextOn(rt::Object& element, int fontSize) {
    auto& text = element.AddComponent<rt::Text>();
    text.SetFontSize(fontSize);
    text.SetBold(true);
    text.SetAlignment(rt::TextAnchor::MiddleCenter);
    // Text does not take part in hit tests, so a touch on a caption reaches the button beneath it.
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

rt::Object& Overlay(rt::World& world, std::string name, int sortingOrder) {
    rt::Object& root = world.CreateObject(std::move(name));
    root.AddComponent<rt::Canvas>().SetSortingOrder(sortingOrder);
    root.AddComponent<rt::CanvasGroup>();
    return root;
}

// Calling this again returns the same group, so it also suits objects that did not come from
// Overlay.
rt::CanvasGroup& GroupOf(rt::Object& object) {
    rt::CanvasGroup* group = object.GetComponent<rt::CanvasGroup>();
    return group ? *group : object.AddComponent<rt::CanvasGroup>();
}

void SetShown(rt::CanvasGroup& group, bool shown) {
    // The three settings change together: alpha alone would leave an invisible screen that still
    // catches touches.
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

void Backdrop(rt::Object& parent, rt::Color color) {
    rt::Object& backdrop = parent.GetWorld().CreateObject("Backdrop", &parent);
    // Stretching ties the backdrop to its parent's size, so the parent has to cover the screen.
    // Add it before the other elements if they are to be drawn over it.
    rt::RectTransform::Of(backdrop).StretchToParent();
    backdrop.AddComponent<rt::Image>().SetColor(color);
}

rt::Text& Label(rt::Object& parent, std::string name, rt::Vec2 at, rt::Vec2 size, int fontSize) {
    return TextOn(Element(parent, std::move(name), at, size), fontSize);
}

rt::Button& CaptionedButton(rt::Object& parent, std::string name, std::string caption, rt::Vec2 at, rt::Vec2 size,
                            rt::Color color) {
    rt::Object& element = Element(parent, std::move(name), at, size);
    element.AddComponent<rt::Image>().SetColor(color);
    auto& button = element.AddComponent<rt::Button>();
    // The caption is a child stretched over the button, so it follows the button's size and is
    // centred on it.
    rt::Object& captionObject = parent.GetWorld().CreateObject("Caption", &element);
    rt::RectTransform::Of(captionObject).StretchToParent();
    TextOn(captionObject, kCaptionFontSize).SetText(std::move(caption));
    return button;
}

}  // namespace code_ui
