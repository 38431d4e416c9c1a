#pragma once
// A template: a function that builds a fresh object tree, as an editor's
// stored prefab would. World::Instantiate calls it and wakes the new
// behaviours only once the whole tree exists.

#include <functional>
#include <string>

namespace rt {

class Object;
class World;

struct Template {
    std::string name;
    std::function<Object&(World&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace rt
