#pragma once
// Road parts name their physics layers as they are built, so a segment made
// before the race has set up its layers still lands on the right one.

#include <string_view>

namespace rt {
class World;
}

/// The index of the physics layer of that name, naming it when it is new.
int NamedPhysicsLayer(rt::World& world, std::string_view name);
