#pragma once
// The centre line of each road kind, in the segment's own units, as cars
// drive it: a right-hand turn bends clockwise round a pivot on the +x side
// of its start, and a mirrored one is the same line seen through the
// segment's mirrored transform.

#include <cmath>
#include <vector>

#include "platform/core/math.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/segment_templates.hpp"

namespace road_test {

/// A point of the centre line and the direction across the road to its right-hand edge.
struct Pose {
    rt::Vec2 position;
    rt::Vec2 right;
    /// On a back turn's exit leg past its change of level: the road level after the segment's.
    bool onLevelAfter = false;
};

/// A point `radius` from the pivot of a right-hand turn after turning `sweep` degrees.
inline rt::Vec2 Around(rt::Vec2 pivot, float radius, float sweep) {
    const float angle = (180 - sweep) * rt::kDegToRad;
    return pivot + rt::Vec2{std::cos(angle), std::sin(angle)} * radius;
}

inline std::vector<Pose> StraightLine(rt::Vec2 from, rt::Vec2 heading, float length) {
    std::vector<Pose> poses;
    for (float s = 0.05f; s < length - 0.05f; s += 0.1f) poses.push_back({from + heading * s, {heading.y, -heading.x}});
    return poses;
}

inline std::vector<Pose> ArcLine(rt::Vec2 pivot, float radius, float fromSweep, float toSweep) {
    std::vector<Pose> poses;
    for (float sweep = fromSweep + 0.5f; sweep < toSweep - 0.5f; sweep += 1) {
        const rt::Vec2 point = Around(pivot, radius, sweep);
        poses.push_back({point, (pivot - point) / radius});
    }
    return poses;
}

/// The back turn's three stretches: entry leg, loop, exit leg.
inline std::vector<Pose> BackTurnLine() {
    const float radius = RoadBackTurn::kBackTurnRadius, entry = road_geometry::kBackTurnEntryLength;
    std::vector<Pose> line = StraightLine({0, 0}, {0, 1}, entry);
    const std::vector<Pose> loop = ArcLine({radius, entry}, radius, 0, 270);
    line.insert(line.end(), loop.begin(), loop.end());
    std::vector<Pose> exit = StraightLine(
        {radius, entry - radius}, {-1, 0}, radius + road_geometry::kRoadWidth / 2 + road_geometry::kBackTurnExitRunOut);
    const float levelChangeX = road_geometry::kRoadWidth / 2 + road_geometry::kBackTurnLevelChangeLead;
    for (Pose& pose : exit) pose.onLevelAfter = pose.position.x < levelChangeX;
    line.insert(line.end(), exit.begin(), exit.end());
    return line;
}

/// The arc a turning kind swings a car round, from drawing level with the pin to the exit.
inline std::vector<Pose> ArcOf(const RoadTurn& turn) {
    if (dynamic_cast<const RoadBackTurn*>(&turn)) {
        const float radius = RoadBackTurn::kBackTurnRadius;
        return ArcLine({radius, road_geometry::kBackTurnEntryLength}, radius, 0, 270);
    }
    if (dynamic_cast<const FullTurnRoad*>(&turn)) {
        const float radius = FullTurnRoad::kFullTurnRadius;
        return ArcLine({radius, 0}, radius, 0, 180);
    }
    return ArcLine({RoadTurn::kHalfTurnRadius, 0}, RoadTurn::kHalfTurnRadius, 0, 90);
}

inline std::vector<Pose> CentreLine(const RoadObject& road) {
    if (dynamic_cast<const RoadBackTurn*>(&road)) return BackTurnLine();
    if (const auto* turn = dynamic_cast<const RoadTurn*>(&road)) return ArcOf(*turn);
    return StraightLine({0, 0}, {0, 1}, road_geometry::kStraightLength);
}

}  // namespace road_test
