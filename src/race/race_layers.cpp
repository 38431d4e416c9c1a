/*
 * Registers the race's collision layers in a world and switches off contact between the lower and
 * upper levels, so cars at a crossing ignore the other level's road and cars.
 */
#include "race/race_layers.hpp"

#include "platform/physics/physics_world.hpp"

void InstallRaceLayers(rt::World& world) {
    using namespace race_layers;
    rt::PhysicsLayers& layers = rt::Physics2D::Of(world).Layers();
    const int road = layers.Add(kRoad);
    const int overRoad = layers.Add(kOverRoad);
    const int car = layers.Add(kCar);
    const int overCar = layers.Add(kOverCar);
    layers.SetLayerCollision(car, overRoad, false);
    layers.SetLayerCollision(overCar, road, false);
    layers.SetLayerCollision(car, overCar, false);
    // These layers are registered too, but collide with nothing.
    for (const char* meetsNothing : {kDeathCar, kAIFlingGuide, kAIReleaseGuide, kAIEarlyReleaseGuide}) {
        layers.IgnoreAllCollisions(layers.Add(meetsNothing));
    }
}
