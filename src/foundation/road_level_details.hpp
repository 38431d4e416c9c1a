#pragma once
// One level of the road: its colours, how many things it spawns and the points
// at which the next level takes over.

#include "foundation/reorderable_list.hpp"
#include "platform/core/math.hpp"

namespace Quorvane {

struct RoadLevelDetails {
    rt::Color BackgroundColor;
    rt::Color TextColor;
    int SpawnCount = 0;
    int PointToChange = 0;

    constexpr bool operator==(const RoadLevelDetails&) const = default;
};

using ReorderableListLevel = ReorderableList<RoadLevelDetails>;

}  // namespace Quorvane
