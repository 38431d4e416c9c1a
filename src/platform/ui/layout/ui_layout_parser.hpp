#pragma once
// A layout file's JSON read into its element tree, every field checked and
// every path between elements followed. Throws a LayoutError naming the
// element path (or the line and column of bad JSON).

#include <string_view>

#include "platform/ui/layout/ui_layout_tree.hpp"

namespace rt {

LayoutElement ParseLayout(std::string_view json);

}  // namespace rt
