#pragma once
// The widgets a layout element can carry, each read from its JSON object:
// image, rawImage, text, button, canvasGroup, scrollView, inputField,
// rectMask and canvas (assets/ui/README.md lists their fields).

#include "platform/ui/layout/ui_layout_fields.hpp"
#include "platform/ui/layout/ui_layout_tree.hpp"

namespace rt {

/// The widget an object of the element's "widgets" list describes, by its
/// "type"; the fields' context is the element's path. Throws
/// LayoutPieceLeftOut, once reported, for a widget that can't be used.
LayoutWidget ReadWidget(LayoutFields& fields);

}  // namespace rt
