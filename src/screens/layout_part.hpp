#pragma once
// Finding the parts a screen's behaviours need in the tree built from its
// layout file. A part the file lacks (an edited layout, a renamed element)
// is logged with the file and the path, and the screen does without it.

#include <string>
#include <string_view>

#include "platform/core/object.hpp"
#include "platform/system/log.hpp"

namespace layout_part {

/// The object at `path` below `root` ("" is the root itself), or null and logged.
inline rt::Object* Object(rt::Object& root, std::string_view path, std::string_view layoutFile) {
    rt::Object* found = path.empty() ? &root : root.Find(path);
    if (!found) rt::Log::Error(std::string(layoutFile) + ": no element " + std::string(path));
    return found;
}

/// The behaviour of class T on the object at `path`, or null and logged.
template <class T>
T* Find(rt::Object& root, std::string_view path, std::string_view layoutFile) {
    rt::Object* object = Object(root, path, layoutFile);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (object && !part) {
        rt::Log::Error(std::string(layoutFile) + ": the element " + std::string(path) + " lacks a part it needs");
    }
    return part;
}

}  // namespace layout_part
