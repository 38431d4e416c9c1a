/*
 * Looks the name up in the given world's own physics layer table.
 */
#include "road/named_physics_layer.hpp"

#include "platform/physics/physics_world.hpp"

int NamedPhysicsLayer(rt::World& world, std::string_view name) { return rt::Physics2D::Of(world).Layers().Add(name); }
