#pragma once
// The building blocks the segment templates share: points, road surfaces,
// walls, the entry gate, guide areas for the computer drivers, the pin, the
// attach points and the number label. Positions are in the segment's own
// units; every sprite lies on the lower road level until the road creator
// moves the segment.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace rt {
class Object;
class SpriteRenderer;
class World;
}  // namespace rt

class RoadObject;
class RoadTurn;

namespace segment_parts {

/// Drawing order of a segment's pictures within its road level.
namespace order {
inline constexpr int kSurface = 0;
inline constexpr int kUpperSurface = 1;
/// A back turn's crossing pieces, over both legs' surfaces.
inline constexpr int kCrossing = 2;
inline constexpr int kLight = 3;
inline constexpr int kMarking = 4;
inline constexpr int kPin = 6;
inline constexpr int kLabel = 7;
inline constexpr int kScenery = 10;
/// Added to all of a back turn's orders.
inline constexpr int kBackTurnLift = 20;
}  // namespace order

using Polygon = std::vector<rt::Vec2>;

/// A circular arc turning clockwise round its pivot, as a right-hand turn
/// does: `sweep` counts the degrees turned since the arc's first point, which
/// lies in the direction `startDegrees` from the pivot.
struct ClockwiseArc {
    rt::Vec2 pivot;
    float startDegrees = 180;

    rt::Vec2 PointAt(float radius, float sweep) const;
    /// The rotation of something driving along the arc at that sweep.
    float HeadingAt(float sweep) const { return startDegrees - 180 - sweep; }
    /// Points along the arc at `radius` from one sweep to the other, a few degrees apart.
    std::vector<rt::Vec2> Polyline(float radius, float fromSweep, float toSweep) const;
    /// The road's whole width between two sweeps, as convex pieces.
    std::vector<Polygon> Band(float centreRadius, float fromSweep, float toSweep) const;
};

/// An axis-aligned rectangle as a polygon.
Polygon Rectangle(rt::Vec2 centre, rt::Vec2 size);

/// The templates wear the first scenery theme; CarSceneManager re-skins
/// their named sprite holders for the others.
inline constexpr int kTemplateTheme = 1;
/// The art of a road piece in a scenery theme (from 1).
std::string ThemeArt(int theme, std::string_view piece);
/// The art of a road piece in the templates' theme.
std::string ThemeArt(std::string_view piece);
/// Art every theme shares.
std::string SharedArt(std::string_view piece);

rt::Object& AddChild(rt::Object& parent, std::string name, rt::Vec2 position = {}, float rotation = 0);
/// A sprite holder centred on `centre`, on the lower road level.
rt::SpriteRenderer& AddSprite(rt::Object& parent, std::string name, const std::string& art, rt::Vec2 centre, int order);

/// The segment's root: tag, road level, its own sprite renderer, the entry
/// gate across the road at its start and the attach root.
void DressRoot(RoadObject& road);
/// A road-surface sprite that follows the segment's road level.
rt::SpriteRenderer& AddSurface(RoadObject& road, std::string name, const std::string& art, rt::Vec2 centre,
                               int order = order::kSurface);
/// A solid wall along the chain of points.
rt::Object& AddWall(RoadObject& road, std::vector<rt::Vec2> chain);
/// An area only the drivers' queries see, on the guide layer of that name.
void AddGuideArea(RoadObject& road, std::string_view layerName, const std::vector<Polygon>& pieces);
/// The tutorial's highlight of the segment, hidden until the tutorial shows it.
void AddLight(RoadObject& road, const std::string& art, rt::Vec2 centre);
/// The kAttachPointsPerSegment places where scenery may go: centre-ish first, then the two sides.
void AddAttachPoints(RoadObject& road, rt::Vec2 centre, rt::Vec2 side2, rt::Vec2 side3);
void AddEndPoint(RoadObject& road, rt::Vec2 position, float rotation);
void AddPivotPoint(RoadObject& road, rt::Vec2 position);
void AddPin(RoadObject& road, rt::Vec2 position);

/// A trigger across the road that a car passing reports as the turn's point;
/// a sort changer also moves the car to the other road level.
void AddIndexPoint(RoadTurn& turn, rt::Vec2 position, float rotation, bool isSortChanger);

/// Where a turn's guide areas lie, in degrees turned along its arc. A driver
/// holds from where it draws level with the pin, and lets go near the exit
/// (a weak one already where the early release begins). A driver senses an
/// area a few degrees before it reaches it, so on the tight turns, whose arc
/// turns those degrees in half a car's length, the early release begins 35°
/// before the exit: a weak driver letting go at once still heads within the
/// 45° from which a car drifts back in line, and swings wide rather than
/// into the wall.
struct TurnGuides {
    float flingUntil;
    float earlyReleaseFrom;
    float releaseFrom;
    float arcEnd;
};
/// What every turning kind has: the pivot and the pin at the arc's centre, the
/// drivers' guide areas across the road, and halfway round the number label,
/// painted on the road, with its point.
void AddTurnCore(RoadTurn& turn, const ClockwiseArc& arc, float radius, const TurnGuides& guides);

}  // namespace segment_parts
