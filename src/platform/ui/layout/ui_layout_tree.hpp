#pragma once
// A layout file as read: the tree of elements a layout template builds.
// Each widget is kept as the steps that add its behaviour and set the fields
// the file gives, so every field the file leaves out keeps the widget's own
// default.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace rt {

class Object;

/// What a widget is, or what it needs of an element it refers to: a text is
/// also a graphic, and every element is an element.
enum class LayoutPart { Element, Graphic, Text };

constexpr bool Provides(LayoutPart part, LayoutPart need) {
    return need == LayoutPart::Element || part == need || (need == LayoutPart::Graphic && part == LayoutPart::Text);
}

/// A widget's field naming another element by a path of child names below its own.
struct LayoutReference {
    std::string field;  // "button: targetGraphic", for errors
    std::string path;
    LayoutPart need = LayoutPart::Element;
    /// Points the widget on `self` at `target`, once the whole tree exists.
    std::function<void(Object& self, Object& target)> link;
};

struct LayoutWidget {
    std::string kind;  // as written: "image", "text", ...
    LayoutPart part = LayoutPart::Element;
    /// Adds the behaviour to the element's object, with its own fields set.
    std::function<void(Object&)> add;
    /// Only those that lead to an element with the part they need.
    std::vector<LayoutReference> references;
};

/// The rect transform's fields the file gives.
struct LayoutPlacement {
    std::optional<Vec2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

struct LayoutElement {
    std::string name;
    bool active = true;
    LayoutPlacement placement;
    std::vector<LayoutWidget> widgets;
    std::vector<LayoutElement> children;
};

}  // namespace rt
