#pragma once
// The ground each segment kind covers, in the segment's own units as its
// template lays it (a right-hand turn; a left-hand one is its mirror): the
// road's band as convex pieces, and where the next segment begins. The
// templates take their end points from here, and the table check lays whole
// roads from it, so what the check sees is what the game builds.

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "road/road_types.hpp"
#include "road/segment_parts.hpp"

/// A stretch of a segment's road.
enum class SegmentLeg {
    Whole,
    /// A back turn's straight run up to its loop; its exit crosses it.
    BackTurnEntry,
    BackTurnLoop,
    /// A back turn's exit before its change of level, still on the turn's level.
    BackTurnExitBefore,
    /// A back turn's exit from its change of level on: on the level of the road after.
    BackTurnExitAfter,
};

struct SegmentBand {
    SegmentLeg leg = SegmentLeg::Whole;
    /// Convex pieces covering the stretch's whole width.
    std::vector<segment_parts::Polygon> pieces;
    /// For a straight stretch: the ends of its centre line; nullopt on an arc.
    std::optional<std::pair<rt::Vec2, rt::Vec2>> centreLine;
};

struct SegmentOutline {
    std::vector<SegmentBand> bands;
    rt::Vec2 endPosition;
    /// The end point's rotation in degrees: 0 leaves heading local +y, anticlockwise positive.
    float endRotation = 0;
};

/// The outline of a segment kind; unknown codes have none.
std::optional<SegmentOutline> OutlineOf(RoadTypes kind);
/// Whether the kind is laid as the mirror of its template.
bool IsLeftHand(RoadTypes kind);
