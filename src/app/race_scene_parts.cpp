/*
 * Adds pool rows and the sound manager to a world, sharing one ObjectPooler that whichever
 * function runs first creates.
 */
#include "app/race_scene_parts.hpp"

#include <algorithm>
#include <iterator>

#include "foundation/object_pooler.hpp"
#include "race/race_pool_rows.hpp"
#include "road/segment_templates.hpp"
#include "services/sound_manager.hpp"
#include "services/sound_pool_rows.hpp"

namespace scene_parts {

// Appends without looking for rows already there, so calling it twice on one world adds every row
// twice.
void AddRacePoolRows(rt::World& world) {
    auto& pooler = FindOrCreate<Quorvane::ObjectPooler>(world, "ObjectPooler");
    std::ranges::move(RoadPoolRows(), std::back_inserter(pooler.ItemsToPool));
    std::ranges::move(CarPoolRows(), std::back_inserter(pooler.ItemsToPool));
}

void EnsureSoundManager(rt::World& world) {
    // An existing manager means its rows are already pooled, so returning here keeps them from
    // being added again.
    if (world.FindObjectOfType<SoundManager>(true)) return;
    auto& pooler = FindOrCreate<Quorvane::ObjectPooler>(world, "ObjectPooler");
    std::ranges::move(SoundPoolRows(), std::back_inserter(pooler.ItemsToPool));
    world.CreateObject("SoundManager").AddComponent<SoundManager>();
}

}  // namespace scene_parts
