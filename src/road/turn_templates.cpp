// The half turn and the full turn: arcs clockwise round a pivot on the +x
// side of the entry, beginning at the segment's origin.
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "road/full_turn_road.hpp"
#include "road/segment_outline.hpp"
#include "road/segment_parts.hpp"
#include "road/segment_templates.hpp"

namespace {

using namespace segment_parts;
using road_geometry::kRoadWidth;

constexpr float kHalfWidth = kRoadWidth / 2;
constexpr float kSceneryClearance = 1.2f;

/// Both walls along the arc and the end point, where the arc ends.
void AddArcRoad(RoadTurn& turn, const ClockwiseArc& arc, float radius, float sweep) {
    // The inner wall runs 2.2 nearer the pivot than the centre line and the outer one 2.2 further
    // out, so the radius has to be larger than kHalfWidth.
    AddWall(turn, arc.Polyline(radius - kHalfWidth, 0, sweep));
    AddWall(turn, arc.Polyline(radius + kHalfWidth, 0, sweep));
    // The end point is read from the outline, not worked out from `arc` and `sweep`. A changed
    // radius or sweep needs the matching outline, or the next segment will not meet the walls.
    const SegmentOutline outline = *OutlineOf(turn.GetRoadType());
    AddEndPoint(turn, outline.endPosition, outline.endRotation);
}

}  // namespace

rt::Template RoadTurnTemplate() {
    return {"Road-Turn", [](rt::World& world) -> rt::Object& {
                auto& turn = world.CreateObject("Road-Turn").AddComponent<RoadTurn>();
                // `outer` is the distance from the pivot to the far edge of the road.
                const float radius = RoadTurn::kHalfTurnRadius, outer = radius + kHalfWidth;
                turn.radius = radius;
                // With the default start of 180 degrees, sweep 0 at this radius falls on the
                // origin with heading 0. After 90 degrees the heading is -90, a right-hand turn.
                const ClockwiseArc arc{{radius, 0}};
                DressRoot(turn);
                // The centre of the square round the quarter circle: x from -2.2 to the pivot, y
                // from 0 to `outer`. The highlight uses the same centre to lie exactly over the
                // road.
                AddSurface(turn, "right-road", ThemeArt("half_turn"), {radius - outer / 2, outer / 2});
                AddLight(turn, SharedArt("light_half_turn"), {radius - outer / 2, outer / 2});
                AddArcRoad(turn, arc, radius, road_geometry::kHalfTurnSweep);
                // The sweeps must rise in this order. A weak driver may let go at 70 degrees, with
                // 20 still to turn, and the others at 80.
                AddTurnCore(turn, arc, radius,
                            {.flingUntil = 20,
                             .earlyReleaseFrom = 70,
                             .releaseFrom = 80,
                             .arcEnd = road_geometry::kHalfTurnSweep});
                // The first spot lies 3 units from the pivot on the turn's diagonal, the second
                // beyond the outer wall, and the third 1.2 inside the inner wall, near the entry.
                AddAttachPoints(turn, arc.PointAt(3, 45), arc.PointAt(outer + kSceneryClearance, 45),
                                arc.PointAt(radius - kHalfWidth - kSceneryClearance, 15));
                return turn.GetObject();
            }};
}

rt::Template FullTurnRoadTemplate() {
    return {"Road-Full-Turn", [](rt::World& world) -> rt::Object& {
                auto& turn = world.CreateObject("Road-Full-Turn").AddComponent<FullTurnRoad>();
                const float radius = FullTurnRoad::kFullTurnRadius, outer = radius + kHalfWidth;
                // This kind keeps its radius in roadRadius, where the half turn uses `radius`.
                turn.roadRadius = radius;
                const ClockwiseArc arc{{radius, 0}};
                DressRoot(turn);
                // The surface comes in two halves that meet at the pivot's x, each centred half of
                // `outer` to its side. The highlight is one picture, so it is centred on the
                // pivot.
                AddSurface(turn, "full-turn1", ThemeArt("full_turn1"), {radius - outer / 2, outer / 2});
                AddSurface(turn, "full-turn2", ThemeArt("full_turn2"), {radius + outer / 2, outer / 2});
                AddLight(turn, SharedArt("light_full_turn"), {radius, outer / 2});
                AddArcRoad(turn, arc, radius, road_geometry::kFullTurnSweep);
                // The early release begins at 145, 35 degrees before the exit, and the normal one
                // at 160.
                AddTurnCore(turn, arc, radius,
                            {.flingUntil = 30,
                             .earlyReleaseFrom = 145,
                             .releaseFrom = 160,
                             .arcEnd = road_geometry::kFullTurnSweep});
                // The pin's side of a U-turn is too narrow for scenery: it stands round the outside.
                const float around = outer + kSceneryClearance;
                // The first spot is at the top of the bend, the others 60 degrees to either side
                // of it.
                AddAttachPoints(turn, arc.PointAt(around, 90), arc.PointAt(around, 30), arc.PointAt(around, 150));
                return turn.GetObject();
            }};
}
