// The straight kinds: the plain straight, the scaler and the finish. Each is
// kStraightLength long and leaves in the heading it came in.
#include "platform/physics/box_collider2d.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"
#include "race/race_layers.hpp"
#include "road/named_physics_layer.hpp"
#include "road/road_finish.hpp"
#include "road/road_finish_line.hpp"
#include "road/road_scaler.hpp"
#include "road/road_straight.hpp"
#include "road/segment_outline.hpp"
#include "road/segment_parts.hpp"
#include "road/segment_templates.hpp"

namespace {

using namespace segment_parts;
using road_geometry::kRoadWidth;
using road_geometry::kStraightLength;

// The road runs along x = 0, so its edges, and with them the walls, lie at x = -2.2 and 2.2.
constexpr float kHalfWidth = kRoadWidth / 2;
constexpr rt::Vec2 kMiddle{0, kStraightLength / 2};
/// Scenery beside the road stands this far out from its edge.
constexpr float kSceneryClearance = 1.2f;
/// Near the start of the finish segment, so that the leading car still
/// crosses it while it skids to a stop.
constexpr float kFinishLineAt = 1.3f;
constexpr float kFinishLineDepth = 0.6f;
// Three arrows at this spacing stand at y = 1.5, 3 and 4.5, all within the segment's length of 6.
constexpr float kArrowSpacing = 1.5f;
/// A row of rubies across the road's three lanes, between two arrows.
constexpr float kRubyRowAt = 3.75f;
// The outer lanes lie at x = -1.1 and 1.1, which leaves 1.1 from each lane's centre line to the
// wall at 2.2.
constexpr float kLaneSpacing = 1.1f;

/// What every straight kind shares: the surface, both walls, the points.
template <class Kind>
Kind& BuildStraight(rt::World& world, const char* name, const char* holderName, const std::string& surfaceArt) {
    // The component comes first because every helper below takes the road, not the bare object.
    // Kind must therefore be a RoadObject with a GetRoadType of its own.
    Kind& road = world.CreateObject(name).AddComponent<Kind>();
    DressRoot(road);
    AddSurface(road, holderName, surfaceArt, kMiddle);
    AddWall(road, {{-kHalfWidth, 0}, {-kHalfWidth, kStraightLength}});
    AddWall(road, {{kHalfWidth, 0}, {kHalfWidth, kStraightLength}});
    // The end point comes from the outline table rather than from kStraightLength, so the two must
    // agree. The result is dereferenced at once: a new Kind needs an outline for its road type
    // before it can be built here.
    const SegmentOutline outline = *OutlineOf(road.GetRoadType());
    AddEndPoint(road, outline.endPosition, outline.endRotation);
    AddPivotPoint(road, kMiddle);
    // 2.2 + 1.2 puts the side spots at x = -3.4 and 3.4, outside the walls. The first attach point
    // is the middle of the road itself.
    const float side = kHalfWidth + kSceneryClearance;
    AddAttachPoints(road, kMiddle, {-side, kMiddle.y}, {side, kMiddle.y});
    return road;
}

// The sprites are stored in driving order, the one nearest the entry first. They share one parent,
// kept in road.arrows, so that the group can be handled as a whole.
void AddArrows(RoadStraight& road) {
    rt::Object& arrows = AddChild(road.GetObject(), "arrows");
    for (int i = 1; i <= 3; ++i) {
        road.arrowSprites.push_back(&AddSprite(arrows, "arrow", SharedArt("arrow"),
                                               {0, kArrowSpacing * static_cast<float>(i)}, order::kMarking));
    }
    road.arrows = &arrows;
}

// The spots are stored from left to right, at (-1.1, 3.75), (0, 3.75) and (1.1, 3.75). They are
// empty objects that only mark positions.
void AddRubySpots(RoadStraight& road) {
    for (const float lane : {-kLaneSpacing, 0.0f, kLaneSpacing}) {
        road.RubySpots.push_back(&AddChild(road.GetObject(), "RubySpot", {lane, kRubyRowAt}));
    }
}

void AddFinishLine(RoadFinish& road) {
    rt::Object& line = AddChild(road.GetObject(), "FinishLine", {0, kFinishLineAt});
    // Picture, trigger and RoadFinishLine sit on one object, so the layer set here holds for the
    // collider too.
    line.SetLayer(NamedPhysicsLayer(line.GetWorld(), race_layers::kRoad));
    auto& picture = line.AddComponent<rt::SpriteRenderer>();
    picture.SetSprite(rt::LoadSprite(SharedArt("finish_line")));
    picture.SetSortingLayerName(race_layers::kRoad);
    picture.SetSortingOrder(order::kMarking);
    road.finishLine = &picture;
    // The box spans the whole road from wall to wall and, centred on y = 1.3, reaches from 1.0 to
    // 1.6. As a trigger it reports a car without stopping it.
    line.AddComponent<rt::BoxCollider2D>(rt::Vec2{kRoadWidth, kFinishLineDepth}).SetIsTrigger(true);
    line.AddComponent<RoadFinishLine>();
}

void AddConfetti(RoadFinish& road) {
    auto& confetti = AddChild(road.GetObject(), "confetti", {0, kFinishLineAt}).AddComponent<rt::ParticleEmitter>();
    // The burst waits for a call through road.confetti and then runs once, without looping.
    confetti.SetPlayOnAwake(false);
    confetti.SetLoop(false);
    confetti.SetDuration(0.6f);
    // 240 a second for 0.6 seconds makes 144 pieces. Each lives 2.2 seconds, so all of them are in
    // the air together, and the cap must stay above that number or the burst is cut short.
    confetti.SetMaxParticles(160);
    confetti.SetRateOverTime(240);
    confetti.SetStartLifetime(2.2f);
    confetti.SetStartSpeed({4, 10});
    confetti.SetStartSize({0.25f, 0.45f});
    confetti.SetGravity({0, -6});
    confetti.SetDirection(90);
    confetti.SetSpread(150);
    confetti.SetShapeRadius(kHalfWidth);
    // In world space, pieces already thrown stay on their own paths even if the segment moves.
    confetti.SetSimulationSpace(rt::SimulationSpace::World);
    // The end colour has no alpha, so the pieces fade out instead of vanishing at the end of their
    // life.
    confetti.SetEndColor(rt::Color{1, 1, 1, 0});
    confetti.SetSprite(rt::LoadSprite(SharedArt("confetti")));
    confetti.SetSortingLayerName("Effects");
    road.confetti = &confetti;
}

}  // namespace

rt::Template RoadStraightTemplate() {
    return {"Road-Straight", [](rt::World& world) -> rt::Object& {
                auto& road = BuildStraight<RoadStraight>(world, "Road-Straight", "straight-road", ThemeArt("straight"));
                AddArrows(road);
                AddRubySpots(road);
                return road.GetObject();
            }};
}

rt::Template RoadScalerTemplate() {
    // The scaler adds no children beyond the shared ones; what sets it apart is its component and
    // its surface art.
    return {"Road-Scaler", [](rt::World& world) -> rt::Object& {
                return BuildStraight<RoadScaler>(world, "Road-Scaler", "scaler-road", ThemeArt("scaler")).GetObject();
            }};
}

rt::Template RoadFinishTemplate() {
    return {"Road-Finish", [](rt::World& world) -> rt::Object& {
                // The finish wears the plain straight's art under the same holder name, so the two
                // look alike up to the line.
                auto& road = BuildStraight<RoadFinish>(world, "Road-Finish", "straight-road", ThemeArt("straight"));
                AddFinishLine(road);
                AddConfetti(road);
                AddLight(road, SharedArt("light_straight"), kMiddle);
                return road.GetObject();
            }};
}
