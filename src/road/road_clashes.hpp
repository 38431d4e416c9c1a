#pragma once
// Where a laid-out road runs into itself: two segments whose road bands
// overlap, on either road level (the upper road would be drawn across the
// lower one and its scenery stand on it), or two straight stretches running
// side by side too close together. A back turn crossing its own entry is
// the one overlap the road is built for.

#include <vector>

#include "road/road_layout.hpp"

struct RoadClash {
    /// The two segments' indices in the road list, from 0, the earlier first.
    int first = 0;
    int second = 0;
    /// True: the bands overlap; false: parallel stretches `gap` apart, less than kLeastParallelGap allows.
    bool overlaps = false;
    float gap = 0;
};

/// Side by side, two roads need this much ground between their edges (in road
/// units before the level's scale): the width of a lane, so that each road's
/// walls and the scenery beside them stay clear of the other road.
inline constexpr float kLeastParallelGap = 1.1f;

/// One clash per pair of segments that clash, in road order.
std::vector<RoadClash> FindRoadClashes(const RoadLayout& layout, float scale);
