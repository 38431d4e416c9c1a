#pragma once
// A level's road laid out as RoadCreator lays it, without building it: each
// segment's outline at the end point of the one before, at the level's
// scale, left-hand kinds mirrored, the road level switching after each back
// turn.

#include <optional>
#include <vector>

#include "road/segment_outline.hpp"

/// A stretch of one segment's road, placed.
struct LaidBand {
    /// The segment's index in the road list, from 0.
    int segment = 0;
    SegmentLeg leg = SegmentLeg::Whole;
    /// On the upper road level ("OverRoad").
    bool upper = false;
    std::vector<segment_parts::Polygon> pieces;
    /// For a straight stretch: the ends of its centre line.
    std::optional<std::pair<rt::Vec2, rt::Vec2>> centreLine;
};

struct RoadLayout {
    std::vector<LaidBand> bands;
    /// The road's width at the level's scale.
    float width = 0;
};

/// The road of these segment codes; nullopt when a code is no segment kind.
std::optional<RoadLayout> LayOutRoad(const std::vector<int>& codes, float scale);
