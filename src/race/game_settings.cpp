#include "race/game_settings.hpp"

#include "platform/core/world.hpp"

const GameSettings& GameSettings::Current() {
    const rt::World* world = rt::World::Current();
    if (const GameSettings* scene = world ? world->FindObjectOfType<GameSettings>(true) : nullptr) return *scene;
    static const GameSettings defaults;
    return defaults;
}
