#pragma once
// The object templates of the road's segments and add-on pieces, and the
// pool rows that make enough copies of them for the longest road.
//
// Shared geometry, in a segment's own units (before the level's scale): the
// segment begins at its origin heading local +y; the road is kRoadWidth wide
// about its centre line; turning kinds are drawn as right-hand turns with the
// pivot on the +x side.

#include <vector>

#include "foundation/object_pooler.hpp"
#include "platform/core/template.hpp"
#include "road/scenery_pieces.hpp"

namespace road_geometry {
/// Three cars abreast, 1.1 apart, with room at the walls.
inline constexpr float kRoadWidth = 4.4f;
inline constexpr float kStraightLength = 6;
/// The degrees each turning kind swings round its pivot.
inline constexpr float kHalfTurnSweep = 90;
inline constexpr float kFullTurnSweep = 180;
inline constexpr float kBackTurnLoop = 270;
/// The back turn's road before its loop: the crossing sits on it.
inline constexpr float kBackTurnEntryLength = 6.5f;
/// The back turn's road after the crossing.
inline constexpr float kBackTurnExitRunOut = 1;
/// How far before the crossing a car on the back turn's exit leg changes road level.
inline constexpr float kBackTurnLevelChangeLead = 0.5f;
}  // namespace road_geometry

rt::Template RoadStraightTemplate();
rt::Template RoadScalerTemplate();
rt::Template RoadFinishTemplate();
rt::Template RoadTurnTemplate();
rt::Template FullTurnRoadTemplate();
rt::Template RoadBackTurnTemplate();
/// Scenery piece `number` (1 to kRoadCompCount).
rt::Template RoadCompTemplate(int number);
/// The ruby pickup placed on the rubies' spots of a straight.
rt::Template GemItemTemplate();

/// The pool rows of every segment kind and every piece.
std::vector<Quorvane::ObjectPoolItem> RoadPoolRows();
