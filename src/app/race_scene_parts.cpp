#include "app/race_scene_parts.hpp"

#include <algorithm>
#include <iterator>

#include "foundation/object_pooler.hpp"
#include "race/race_pool_rows.hpp"
#include "road/segment_templates.hpp"

namespace scene_parts {

void AddRacePoolRows(rt::World& world) {
    auto& pooler = FindOrCreate<Quorvane::ObjectPooler>(world, "ObjectPooler");
    std::ranges::move(RoadPoolRows(), std::back_inserter(pooler.ItemsToPool));
    std::ranges::move(CarPoolRows(), std::back_inserter(pooler.ItemsToPool));
}

}  // namespace scene_parts
