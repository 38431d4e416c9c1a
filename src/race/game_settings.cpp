/*
 * Finds the settings in force and turns a profile rank into a difficulty share.
 */
#include "race/game_settings.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

const GameSettings& GameSettings::Current() {
    const rt::World* world = rt::World::Current();
    if (const GameSettings* scene = world ? world->FindObjectOfType<GameSettings>(true) : nullptr) return *scene;
    static const GameSettings defaults;
    return defaults;
}

// The casts avoid whole-number division: with a maximum of 20, rank 5 gives 0.25 and rank 30 is
// held at 1.
float GameSettings::RankFactor(int rank) const {
    return std::clamp(static_cast<float>(rank) / static_cast<float>(MaximumRankForMaximumDifficulty), 0.0f, 1.0f);
}
