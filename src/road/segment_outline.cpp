/*
 * Builds the outlines from the road's measurements and the arc helper. Three shapes serve all nine
 * kinds: a straight, a single arc, and a back turn made of an entry run, a loop and an exit in two
 * parts. OutlineOf gives left-hand kinds the right-hand shape, and the caller mirrors it where
 * IsLeftHand says so.
 */
#include "road/segment_outline.hpp"

#include <cmath>

#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/segment_templates.hpp"

namespace {

using namespace road_geometry;
using segment_parts::ClockwiseArc;
using segment_parts::Rectangle;

constexpr float kHalfWidth = kRoadWidth / 2;

/// A straight run of road between two points of its centre line.
SegmentBand Run(SegmentLeg leg, rt::Vec2 from, rt::Vec2 to) {
    // The run must lie along an axis, since Rectangle cannot be turned: the larger component
    // decides which side gets the length. From (0, 0) to (0, 10) the box is kRoadWidth by 10,
    // centred on (0, 5). Equal end points would divide by zero.
    const rt::Vec2 along = to - from;
    const float length = along.Length();
    const rt::Vec2 direction = along / length;
    const rt::Vec2 size = std::abs(direction.x) > std::abs(direction.y) ? rt::Vec2{length, kRoadWidth}
                                                                        : rt::Vec2{kRoadWidth, length};
    return {leg, {Rectangle((from + to) / 2, size)}, std::pair{from, to}};
}

SegmentOutline StraightOutline() {
    return {{Run(SegmentLeg::Whole, {0, 0}, {0, kStraightLength})}, {0, kStraightLength}, 0};
}

SegmentOutline ArcOutline(float radius, float sweep) {
    // With the pivot one radius to the right of the origin, the arc's centre line passes through
    // the segment's entry point.
    const ClockwiseArc arc{{radius, 0}};
    return {{{SegmentLeg::Whole, arc.Band(radius, 0, sweep), std::nullopt}},
            arc.PointAt(radius, sweep),
            arc.HeadingAt(sweep)};
}

SegmentOutline BackTurnOutline() {
    constexpr float radius = RoadBackTurn::kBackTurnRadius;
    const ClockwiseArc arc{{radius, kBackTurnEntryLength}};
    const rt::Vec2 loopEnd = arc.PointAt(radius, kBackTurnLoop);
    // The entry covers half a road width either side of x = 0. Changing level
    // kBackTurnLevelChangeLead before its right edge means the exit crosses the entry on the other
    // level. Both exit runs keep the height of the loop's end, so they stay level as Run requires.
    const rt::Vec2 levelChange{kHalfWidth + kBackTurnLevelChangeLead, loopEnd.y};
    const rt::Vec2 end{-(kHalfWidth + kBackTurnExitRunOut), loopEnd.y};
    // The 360 added to the end heading leaves its direction unchanged.
    return {{Run(SegmentLeg::BackTurnEntry, {0, 0}, {0, kBackTurnEntryLength}),
             {SegmentLeg::BackTurnLoop, arc.Band(radius, 0, kBackTurnLoop), std::nullopt},
             Run(SegmentLeg::BackTurnExitBefore, loopEnd, levelChange),
             Run(SegmentLeg::BackTurnExitAfter, levelChange, end)},
            end,
            arc.HeadingAt(kBackTurnLoop) + 360};
}

}  // namespace

std::optional<SegmentOutline> OutlineOf(RoadTypes kind) {
    switch (kind) {
        case RoadTypes::Straight:
        case RoadTypes::ScalerRoad:
        case RoadTypes::Finish:
            return StraightOutline();
        case RoadTypes::RightHalfTurn:
        case RoadTypes::LeftHalfTurn:
            return ArcOutline(RoadTurn::kHalfTurnRadius, kHalfTurnSweep);
        case RoadTypes::RightFullTurn:
        case RoadTypes::LeftFullTurn:
            return ArcOutline(FullTurnRoad::kFullTurnRadius, kFullTurnSweep);
        case RoadTypes::RightBackTurn:
        case RoadTypes::LeftBackTurn:
            return BackTurnOutline();
    }
    // Reached only by a value that is no named kind. With no default case above, a compiler can
    // warn when a new kind is left out.
    return std::nullopt;
}

// A new left-hand kind has to be listed here too, or LayOutRoad would lay it as a right-hand one.
bool IsLeftHand(RoadTypes kind) {
    return kind == RoadTypes::LeftHalfTurn || kind == RoadTypes::LeftFullTurn || kind == RoadTypes::LeftBackTurn;
}
