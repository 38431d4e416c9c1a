#pragma once
// Names for the elements on screen, for scripts and the UI tree: the object
// names from a root canvas down, joined by "/" ("RaceHud/LevelPanel/Bar"),
// the canvas's own name first. Where siblings (or root canvases) share a
// name, each step among them carries its place from 0 in brackets, in
// sibling order ("Rows/Row[0]", "Rows/Row[1]"); a step without brackets is
// the only one of its name, or the first. Inactive elements have paths too.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Object;
class UiSystem;

/// The element's path; empty when it is not on one of the UI's root canvases.
std::string PathOf(const UiSystem& ui, const Object& element);
/// The element at a path, or null.
Object* FindByPath(const UiSystem& ui, std::string_view path);
/// A step of a path: the element's name, with its place among the same-named when it is not alone.
std::string StepOf(const Object& element, const std::vector<Object*>& siblings);

}  // namespace rt
