#pragma once
// What is on screen, element by element, as scripts and testers see it: each
// element of the UI's root canvases (in draw order, a parent before its
// children, inactive ones too) with its path, its rect on the reference
// screen, whether it is shown, whether a touch could hit it, and its text.
//
// An element can be hit when a touch at the centre of its rect lands on it
// or on something inside it, and it takes touches: it is shown, on screen,
// not covered by anything above it, no group above lets touches through or
// makes it non-interactable, and a button or input field on it is
// interactable.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/graphics.hpp"

namespace rt {

class Object;
class UiSystem;

struct UiElement {
    std::string path;
    RectF rect;  // on the reference screen: x, y its top-left corner (see reference_screen.hpp)
    bool active = false;
    bool hittable = false;
    std::optional<std::string> text;

    /// One line of JSON: {"path":…,"rect":[x,y,w,h],"active":…,"hittable":…,"text":…}.
    std::string ToJson() const;
};

std::vector<UiElement> ListUiElements(const UiSystem& ui);

/// Why a touch at the element's centre would not reach it (a phrase such as
/// "is covered by Popup/Shade"); none when it would.
std::optional<std::string> WhyNotHittable(const UiSystem& ui, const Object& element);

/// The centre of the element's rect as a screen point (output pixels, y up).
Vec2 ScreenCentreOf(const Object& element);

}  // namespace rt
