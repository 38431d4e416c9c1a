/*
 * Reads the current world's clock at each call and scales it by the general multiplier; without a
 * current world both times are 0, so timers stand still.
 */
#include "foundation/time_manager.hpp"

#include "platform/core/world.hpp"

namespace Quorvane {

float TimeManager::DeltaTime() {
    const rt::World* world = rt::World::Current();
    return world ? world->Time().DeltaTime() * GeneralTimeMultiplier : 0.0f;
}

float TimeManager::FixedDeltaTime() {
    const rt::World* world = rt::World::Current();
    return world ? world->Time().FixedDeltaTime() * GeneralTimeMultiplier : 0.0f;
}

}  // namespace Quorvane
