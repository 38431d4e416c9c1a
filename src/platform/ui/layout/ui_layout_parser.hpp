#pragma once
// A layout file's JSON read into its element tree, every field checked and
// every path between elements followed. What is wrong is added to the
// problems, naming the element path, and left out: a wrong field keeps the
// widget's default, a widget or element that can't be used is skipped, a path
// that leads nowhere is dropped. Throws LayoutPieceLeftOut, once reported,
// only when nothing can be shown: bad JSON (with its line and column) or a
// root without a name.

#include <string_view>

#include "platform/ui/layout/ui_layout_fields.hpp"
#include "platform/ui/layout/ui_layout_tree.hpp"

namespace rt {

/// Elements nested deeper than this below the root are left out: far deeper,
/// reading and building the tree would overflow the stack.
inline constexpr int kDeepestLayoutElement = 64;

LayoutElement ParseLayout(std::string_view json, LayoutProblems& problems);

}  // namespace rt
