// The back turn: a straight entry leg, three quarters of a circle clockwise
// round a pivot on its +x side, and an exit leg heading back across the
// entry leg and a little beyond it. Just before the crossing a car on the
// exit leg changes road level, so each leg keeps its walls through the
// crossing on its own level: the entry leg's on the turn's level, the exit
// leg's on the level of the road after. A car drives straight through on
// its leg and can never turn off into the other.
#include "platform/core/object.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"
#include "race/race_layers.hpp"
#include "road/road_back_turn.hpp"
#include "road/segment_outline.hpp"
#include "road/segment_parts.hpp"
#include "road/segment_templates.hpp"

namespace {

using namespace segment_parts;
using road_geometry::kBackTurnEntryLength;
using road_geometry::kBackTurnExitRunOut;
using road_geometry::kBackTurnLevelChangeLead;
using road_geometry::kRoadWidth;

constexpr float kRadius = RoadBackTurn::kBackTurnRadius;
constexpr float kHalfWidth = kRoadWidth / 2;
constexpr float kLoop = road_geometry::kBackTurnLoop;
constexpr float kSceneryClearance = 1.2f;
/// Three quarters round clockwise leaves heading a quarter anticlockwise.
constexpr float kExitHeading = 90;

constexpr rt::Vec2 kPivot{kRadius, kBackTurnEntryLength};
/// The exit leg's centre line, and the band where it crosses the entry leg.
constexpr float kExitY = kBackTurnEntryLength - kRadius;
constexpr float kCrossingLow = kExitY - kHalfWidth;
constexpr float kCrossingHigh = kExitY + kHalfWidth;
constexpr float kEndX = -(kHalfWidth + kBackTurnExitRunOut);
constexpr rt::Vec2 kCrossing{0, kExitY};
/// Where the exit leg's cars change level.
constexpr float kLevelChangeX = kHalfWidth + kBackTurnLevelChangeLead;

// The entry leg and the loop follow the turn's level. The exit leg leaves
// for the other level and stays on the lower one: after an upper turn it
// runs on under the entry, after a lower one it lies over the entry leg's
// level and the crossing's upper piece carries it over.
void AddSurfaces(RoadBackTurn& turn) {
    constexpr float outer = kRadius + kHalfWidth;
    AddSurface(turn, "enter-leg", ThemeArt("back_turn_entry"), {0, kBackTurnEntryLength / 2});
    AddSurface(turn, "loop", ThemeArt("back_turn_loop"), kPivot);
    AddSprite(turn.GetObject(), "exit-leg", ThemeArt("back_turn_exit"), {(kEndX + kRadius) / 2, kExitY},
              order::kUpperSurface);
    AddLight(turn, SharedArt("light_back_turn"), {(kEndX + kRadius + outer) / 2, (kBackTurnEntryLength + outer) / 2});
    // The two crossing pieces keep their sorting layers for good: the one on
    // the upper level shows the leg that passes over.
    turn.EnterRoad =
        &AddSprite(turn.GetObject(), "EnterRoad", ThemeArt("crossing_under"), kCrossing, order::kCrossing)
             .GetObject();
    rt::SpriteRenderer& over =
        AddSprite(turn.GetObject(), "ExitRoad", ThemeArt("crossing_over"), kCrossing, order::kCrossing);
    over.SetSortingLayerName(race_layers::kOverRoad);
    turn.ExitRoad = &over.GetObject();
}

void AddWalls(RoadBackTurn& turn, const ClockwiseArc& arc) {
    // Round the outside: up the entry leg's left edge, over the loop, down to the entry leg's right corner.
    std::vector<rt::Vec2> outside{{-kHalfWidth, 0}};
    const std::vector<rt::Vec2> outerArc = arc.Polyline(kRadius + kHalfWidth, 0, kLoop);
    outside.insert(outside.end(), outerArc.begin(), outerArc.end());
    outside.insert(outside.end(), {{kHalfWidth, kCrossingLow}, {kHalfWidth, 0}});
    AddWall(turn, std::move(outside));
    // The entry leg's right edge through the crossing.
    AddWall(turn, {{kHalfWidth, kCrossingLow}, {kHalfWidth, kCrossingHigh}});
    // The exit leg from its change of level on, over the crossing and along the run-out.
    turn.ExitWalls = {&AddWall(turn, {{kLevelChangeX, kCrossingHigh}, {kEndX, kCrossingHigh}}),
                      &AddWall(turn, {{kLevelChangeX, kCrossingLow}, {kEndX, kCrossingLow}})};
    // The small closed island inside the loop.
    std::vector<rt::Vec2> island{{kHalfWidth, kCrossingHigh}};
    const std::vector<rt::Vec2> innerArc = arc.Polyline(kRadius - kHalfWidth, 0, kLoop);
    island.insert(island.end(), innerArc.begin(), innerArc.end());
    island.push_back({kHalfWidth, kCrossingHigh});
    AddWall(turn, std::move(island));
}

/// What a back turn draws on the lower level (all of a lower turn, the exit
/// leg of an upper one) draws over every other segment's pictures there: the
/// exit leg of a lower turn runs out on the upper level.
void LiftOverOtherSegments(RoadBackTurn& turn) {
    std::vector<rt::Renderer*> pictures;
    turn.GetObject().GetComponentsInChildren(pictures, true);
    for (rt::Renderer* picture : pictures) picture->SetSortingOrder(picture->SortingOrder() + order::kBackTurnLift);
}

}  // namespace

rt::Template RoadBackTurnTemplate() {
    return {"Road-Back-Turn", [](rt::World& world) -> rt::Object& {
                auto& turn = world.CreateObject("Road-Back-Turn").AddComponent<RoadBackTurn>();
                turn.radius = kRadius;
                const ClockwiseArc arc{kPivot};
                DressRoot(turn);
                AddSurfaces(turn);
                AddWalls(turn, arc);
                AddTurnCore(turn, arc, kRadius,
                            {.flingUntil = 30, .earlyReleaseFrom = 235, .releaseFrom = 250, .arcEnd = kLoop});
                // Before the crossing, so that a car is on the level of the leg it drives under or over.
                AddIndexPoint(turn, {kLevelChangeX, kExitY}, kExitHeading, true);
                turn.PerfectPoint =
                    &AddChild(turn.GetObject(), "PerfectPoint", arc.PointAt(kRadius, kLoop), kExitHeading);
                const SegmentOutline outline = *OutlineOf(turn.GetRoadType());
                AddEndPoint(turn, outline.endPosition, outline.endRotation);
                const float outer = kRadius + kHalfWidth + kSceneryClearance;
                AddAttachPoints(turn, arc.PointAt(outer, 135),
                                {-(kHalfWidth + kSceneryClearance), kBackTurnEntryLength}, arc.PointAt(outer, 210));
                LiftOverOtherSegments(turn);
                turn.ChangeSortLayer(race_layers::kRoad);
                return turn.GetObject();
            }};
}
