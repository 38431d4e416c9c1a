/*
 * Supplies the building blocks of segment trees: arc and rectangle geometry, picture paths, and
 * functions that add a child object, fit its components and record it in the segment's fields.
 * Those fields, together with the road physics layer, are how a later level change finds the
 * parts, so a part left out of them stays behind. Sprites, walls and gates start on the "Road"
 * level. AddTurnCore combines the pieces common to turns and depends on the label being made
 * before the index point.
 */
#include "road/segment_parts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/polygon_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"
#include "platform/render/world_text.hpp"
#include "race/pin.hpp"
#include "race/point_collider.hpp"
#include "race/point_index_text.hpp"
#include "race/race_layers.hpp"
#include "road/named_physics_layer.hpp"
#include "road/road_tags.hpp"
#include "road/road_turn.hpp"
#include "road/segment_templates.hpp"

namespace segment_parts {
namespace {

using road_geometry::kRoadWidth;

/// Deep enough that a car always overlaps it once, shallow enough that a
/// back turn's exit, which crosses its own entry, never touches it.
constexpr float kGateDepth = 0.8f;
/// How far apart the corners of a curved wall or area are.
constexpr float kArcStepDegrees = 5;
/// The widest piece of a curved area; a convex polygon has at most eight corners.
constexpr float kBandPieceDegrees = 15;
constexpr float kIndexPointDepth = 0.4f;
constexpr float kLabelCharacterSize = 1.1f;
constexpr int kLabelFontSize = 64;
constexpr rt::Color kLabelColor{1, 1, 1, 0.85f};

int RoadLevel(rt::World& world) { return NamedPhysicsLayer(world, race_layers::kRoad); }

}  // namespace

// The sweep runs clockwise, hence the subtraction. With pivot (8, 0), radius 8 and a start of 180
// degrees, sweep 0 gives (0, 0) and sweep 90 gives (8, 8).
rt::Vec2 ClockwiseArc::PointAt(float radius, float sweep) const {
    const float direction = (startDegrees - sweep) * rt::kDegToRad;
    return pivot + rt::Vec2{std::cos(direction), std::sin(direction)} * radius;
}

std::vector<rt::Vec2> ClockwiseArc::Polyline(float radius, float fromSweep, float toSweep) const {
    // Rounding up keeps corners at most kArcStepDegrees apart: 92 degrees takes 19 steps and so 20
    // points. The absolute value lets a chain run backwards, and the minimum of one step avoids a
    // division by zero on an empty sweep.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(toSweep - fromSweep) / kArcStepDegrees)));
    std::vector<rt::Vec2> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        points.push_back(PointAt(radius, fromSweep + (toSweep - fromSweep) * static_cast<float>(i) / steps));
    }
    return points;
}

std::vector<Polygon> ClockwiseArc::Band(float centreRadius, float fromSweep, float toSweep) const {
    // The centre radius must be more than half the road's width, or the inner edge would reach the
    // pivot and the pieces would fold over.
    const float inner = centreRadius - kRoadWidth / 2, outer = centreRadius + kRoadWidth / 2;
    // Splits the sweep into equal pieces no wider than kBandPieceDegrees: 100 degrees makes 7
    // pieces of about 14.3. Unlike Polyline, this expects toSweep not to be below fromSweep; a
    // backward sweep would come out as one wide piece.
    const int count = std::max(1, static_cast<int>(std::ceil((toSweep - fromSweep) / kBandPieceDegrees)));
    std::vector<Polygon> pieces;
    for (int i = 0; i < count; ++i) {
        const float a = fromSweep + (toSweep - fromSweep) * static_cast<float>(i) / count;
        const float b = fromSweep + (toSweep - fromSweep) * static_cast<float>(i + 1) / count;
        // The extra corner halfway along the outer edge follows the arc more closely. The inner
        // edge stays one straight chord, because a corner on the inner arc would dent the piece
        // and make it concave.
        pieces.push_back(
            {PointAt(inner, a), PointAt(outer, a), PointAt(outer, (a + b) / 2), PointAt(outer, b), PointAt(inner, b)});
    }
    return pieces;
}

Polygon Rectangle(rt::Vec2 centre, rt::Vec2 size) {
    const rt::Vec2 half = size / 2;
    // Corners run anticlockwise from the lower left: centre (0, 5) and size (4, 10) give (-2, 0),
    // (2, 0), (2, 10) and (-2, 10).
    return {
        centre - half, {centre.x + half.x, centre.y - half.y}, centre + half, {centre.x - half.x, centre.y + half.y}};
}

// Theme 3 and piece "wall" give sprites/road/theme3/wall.svg; whether such a picture exists is not
// checked here.
std::string ThemeArt(int theme, std::string_view piece) {
    return "sprites/road/theme" + std::to_string(theme) + "/" + std::string(piece) + ".svg";
}

std::string ThemeArt(std::string_view piece) { return ThemeArt(kTemplateTheme, piece); }

std::string SharedArt(std::string_view piece) { return "sprites/road/" + std::string(piece) + ".svg"; }

// Position and rotation are relative to the parent, so the part follows when the segment is
// placed, turned, scaled or mirrored.
rt::Object& AddChild(rt::Object& parent, std::string name, rt::Vec2 position, float rotation) {
    rt::Object& child = parent.GetWorld().CreateObject(std::move(name), &parent);
    child.SetLocalPosition(position);
    child.SetLocalRotation(rotation);
    return child;
}

// The sprite is not recorded in the segment. The caller must add it to normalRoads or
// perfectRoads, or ChangeSortLayer will leave it on its first level.
rt::SpriteRenderer& AddSprite(rt::Object& parent, std::string name, const std::string& art, rt::Vec2 centre,
                              int order) {
    auto& sprite = AddChild(parent, std::move(name), centre).AddComponent<rt::SpriteRenderer>();
    sprite.SetSprite(rt::LoadSprite(art));
    sprite.SetSortingLayerName(race_layers::kRoad);
    sprite.SetSortingOrder(order);
    return sprite;
}

void DressRoot(RoadObject& road) {
    rt::Object& root = road.GetObject();
    root.SetTag(road_tags::kRoad);
    root.SetLayer(RoadLevel(root.GetWorld()));
    // It draws nothing: its sorting layer tells which road level the segment is on.
    auto& levelMark = root.AddComponent<rt::SpriteRenderer>();
    levelMark.SetSortingLayerName(race_layers::kRoad);
    // Listed with the surfaces so that ChangeSortLayer updates it too; GetSortingLayerName reads
    // the level from this renderer.
    road.normalRoads.push_back(&levelMark);
    auto& gate = root.AddComponent<rt::BoxCollider2D>(rt::Vec2{kRoadWidth, kGateDepth});
    // Shifted by half its depth, the gate covers local y from 0 to 0.8. Centred, it would reach
    // back over the end of the segment before.
    gate.SetOffset({0, kGateDepth / 2});
    gate.SetIsTrigger(true);
    road.enterCollider = &gate;
    road.AttchRoot = &AddChild(root, "AttchRoot");
}

rt::SpriteRenderer& AddSurface(RoadObject& road, std::string name, const std::string& art, rt::Vec2 centre, int order) {
    rt::SpriteRenderer& surface = AddSprite(road.GetObject(), std::move(name), art, centre, order);
    road.normalRoads.push_back(&surface);
    return surface;
}

rt::Object& AddWall(RoadObject& road, std::vector<rt::Vec2> chain) {
    rt::Object& wall = AddChild(road.GetObject(), "Wall");
    wall.SetTag(road_tags::kRoadWall);
    // The wall has to start on a road layer, because SetPhysicsLayer moves only children that are
    // already on one.
    wall.SetLayer(RoadLevel(wall.GetWorld()));
    wall.AddComponent<rt::EdgeCollider2D>(std::move(chain));
    road.Walls.push_back(&wall);
    return wall;
}

void AddGuideArea(RoadObject& road, std::string_view layerName, const std::vector<Polygon>& pieces) {
    rt::Object& area = AddChild(road.GetObject(), std::string(layerName));
    area.SetLayer(NamedPhysicsLayer(area.GetWorld(), layerName));
    // A curved band is not convex as a whole, so each convex piece gets its own collider, all on
    // the one object.
    for (const Polygon& piece : pieces) area.AddComponent<rt::PolygonCollider2D>(piece).SetIsTrigger(true);
}

void AddLight(RoadObject& road, const std::string& art, rt::Vec2 centre) {
    rt::SpriteRenderer& light = AddSprite(road.GetObject(), "light", art, centre, order::kLight);
    // Recorded although it starts hidden, so that a level change reaches it before it is ever
    // shown.
    road.perfectRoads.push_back(&light);
    light.GetObject().SetActive(false);
}

void AddAttachPoints(RoadObject& road, rt::Vec2 centre, rt::Vec2 side2, rt::Vec2 side3) {
    int number = 1;
    // The order here is the numbering: point 1 is the centre at index 0, and points 2 and 3
    // follow. A second call would append three more points and break the fixed count per segment.
    for (rt::Vec2 point : {centre, side2, side3}) {
        road.AttchPoints.push_back(&AddChild(road.GetObject(), "AttchPoint" + std::to_string(number++), point));
    }
}

// A segment cannot do without this: GetEndPoint and the default GetPerfectPoint dereference
// EndPoint without a check.
void AddEndPoint(RoadObject& road, rt::Vec2 position, float rotation) {
    road.EndPoint = &AddChild(road.GetObject(), "EndPoint", position, rotation);
}

// GetPivotPoint dereferences this pointer unchecked, so it may only be asked of segments that were
// given a pivot.
void AddPivotPoint(RoadObject& road, rt::Vec2 position) {
    road.PivotPoint = &AddChild(road.GetObject(), "PivotPoint", position);
}

void AddPin(RoadObject& road, rt::Vec2 position) {
    rt::Object& pin = AddChild(road.GetObject(), "Pin", position);
    auto& picture = pin.AddComponent<rt::SpriteRenderer>();
    picture.SetSprite(rt::LoadSprite(SharedArt("pin")));
    picture.SetSortingLayerName(race_layers::kRoad);
    picture.SetSortingOrder(order::kPin);
    // The picture changes level through normalRoads like any surface, while the Pin component on
    // the same object is reached through road.Pin.
    road.normalRoads.push_back(&picture);
    road.Pin = &pin.AddComponent<Pin>();
}

namespace {

void AddIndexLabel(RoadTurn& turn, rt::Vec2 position, float rotation) {
    rt::Object& label = AddChild(turn.GetObject(), "IndexText", position, rotation);
    // As a child of the label, the tile is mirrored back together with the number when the turn is
    // flipped.
    rt::SpriteRenderer& tile = AddSprite(label, "background", SharedArt("index_label"), {}, order::kMarking);
    turn.normalRoads.push_back(&tile);
    auto& text = label.AddComponent<rt::WorldText>();
    text.SetFontSize(kLabelFontSize);
    text.SetCharacterSize(kLabelCharacterSize);
    text.SetBold(true);
    text.SetColor(kLabelColor);
    text.SetSortingLayerName(race_layers::kRoad);
    text.SetSortingOrder(order::kLabel);
    auto& index = label.AddComponent<PointIndexText>();
    index.text = &text;
    index.tile = &tile;
    index.Road = &turn;
    // From here on RoadTurn can reach the label to number, hide or reset it. The text is not in
    // normalRoads, so its level changes also go through this pointer.
    turn.RoadIndexText = &index;
}

}  // namespace

void AddIndexPoint(RoadTurn& turn, rt::Vec2 position, float rotation, bool isSortChanger) {
    rt::Object& point = AddChild(turn.GetObject(), isSortChanger ? "SortChanger" : "IndexPoint", position, rotation);
    point.SetTag(PointCollider::kTag);
    point.SetLayer(RoadLevel(point.GetWorld()));
    point.AddComponent<rt::BoxCollider2D>(rt::Vec2{kRoadWidth, kIndexPointDepth}).SetIsTrigger(true);
    auto& collider = point.AddComponent<PointCollider>();
    // Copies the pointer as it is now, so the label must already exist; otherwise the collider
    // keeps a null one.
    collider.PointIndex = turn.RoadIndexText;
    collider.IsSortChanger = isSortChanger;
}

// The guide limits are sweeps in degrees from the start of the arc. The early-release area ends
// exactly where the release area begins, so the two meet without a gap. The limits must rise from
// earlyReleaseFrom through releaseFrom to arcEnd, since Band expects a forward sweep.
void AddTurnCore(RoadTurn& turn, const ClockwiseArc& arc, float radius, const TurnGuides& guides) {
    AddPivotPoint(turn, arc.pivot);
    AddPin(turn, arc.pivot);
    AddGuideArea(turn, race_layers::kAIFlingGuide, arc.Band(radius, 0, guides.flingUntil));
    AddGuideArea(turn, race_layers::kAIEarlyReleaseGuide,
                 arc.Band(radius, guides.earlyReleaseFrom, guides.releaseFrom));
    AddGuideArea(turn, race_layers::kAIReleaseGuide, arc.Band(radius, guides.releaseFrom, guides.arcEnd));
    // Label and index point share the middle of the arc: with an arcEnd of 90, both sit at 45
    // degrees, turned to the heading there.
    const float halfway = guides.arcEnd / 2;
    AddIndexLabel(turn, arc.PointAt(radius, halfway), arc.HeadingAt(halfway));
    AddIndexPoint(turn, arc.PointAt(radius, halfway), arc.HeadingAt(halfway), false);
}

}  // namespace segment_parts
