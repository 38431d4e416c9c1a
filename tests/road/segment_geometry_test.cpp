// The shapes of the segments, as cars and drivers meet them: where each kind
// leaves, that its walls line both edges without gaps, and where the guide
// areas lie.
#include <algorithm>

#include "centre_line.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/road_finish.hpp"
#include "road/road_scaler.hpp"
#include "road/road_straight.hpp"
#include "road/road_tags.hpp"
#include "road/segment_templates.hpp"
#include "road_world_fixture.hpp"

namespace road_test {
namespace {

using road_geometry::kRoadWidth;

// Distance from the centre line to the wall on either edge, which is where the lining checks
// probe.
constexpr float kHalfWidth = kRoadWidth / 2;

// Asks the fixture's collider query about points given in a segment's own coordinates. Tests put a
// segment in place, let the physics settle, then probe it.
class SegmentGeometryTest : public RoadWorldTest {
protected:
    // The point goes through the segment's transform, so a flipped turn is probed with the same
    // local numbers as an unflipped one. The tag keeps other colliders on that layer from counting
    // as walls.
    bool WallAt(const RoadObject& road, rt::Vec2 local, const char* level = race_layers::kRoad) {
        return SegmentColliderAt(road, road.GetObject().TransformPoint(local).xy(), 0.08f, level,
                                 road_tags::kRoadWall);
    }

    // The circle is almost a point, so this tells whether the spot itself lies inside a guide
    // area, not merely near one.
    bool GuideAt(const RoadObject& road, rt::Vec2 local, const char* layer) {
        return SegmentColliderAt(road, road.GetObject().TransformPoint(local).xy(), 0.01f, layer);
    }

    /// Walls of that road level stand on both edges all along, and nowhere in the road between them.
    void ExpectLinedRoad(const RoadObject& road, const std::vector<Pose>& centreLine,
                         const char* level = race_layers::kRoad) {
        for (const Pose& pose : centreLine) {
            EXPECT_TRUE(WallAt(road, pose.position + pose.right * kHalfWidth, level))
                << "right edge at " << Describe(pose);
            EXPECT_TRUE(WallAt(road, pose.position - pose.right * kHalfWidth, level))
                << "left edge at " << Describe(pose);
            // With the 0.08 circle of WallAt the outermost probes reach 1.98 from the centre line,
            // so a wall leaning into the drivable width is caught as well as one standing across
            // it.
            for (float across : {-1.9f, -1.1f, 0.0f, 1.1f, 1.9f}) {
                EXPECT_FALSE(WallAt(road, pose.position + pose.right * across, level)) << "lane at " << Describe(pose);
            }
        }
    }

    static std::string Describe(const Pose& pose) {
        return "(" + std::to_string(pose.position.x) + ", " + std::to_string(pose.position.y) + ")";
    }
};

TEST_F(SegmentGeometryTest, StraightKindsRunSixUnitsAhead) {
    for (RoadObject* road :
         std::initializer_list<RoadObject*>{&Take<RoadStraight>(), &Take<RoadScaler>(), &Take<RoadFinish>()}) {
        EXPECT_TRUE(Near(road->GetEndPoint().LocalPosition(), {0, road_geometry::kStraightLength, 0}));
        EXPECT_EQ(road->GetEndPoint().Rotation(), 0);
        SettlePhysics();
        // The end point only says where the next segment attaches. The walls are separate
        // colliders and need their own walk along the whole length.
        ExpectLinedRoad(*road, StraightLine({0, 0}, {0, 1}, road_geometry::kStraightLength));
    }
}

TEST_F(SegmentGeometryTest, HalfTurnIsAQuarterCircleRoundItsPin) {
    RoadTurn& turn = Take<RoadTurn>();
    turn.SetFlip(false);
    const rt::Vec2 pivot{8, 0};
    EXPECT_TRUE(Near(turn.GetPivotPoint().LocalPosition(), pivot));
    // The arc starts at the origin, 8 to the left of the pin, and a quarter turn clockwise ends 8
    // above it, at (8, 8). Positive rotation is counter-clockwise, so leaving to the right reads
    // as -90.
    EXPECT_TRUE(Near(turn.GetEndPoint().Position(), {8, 8, 0}));
    EXPECT_FLOAT_EQ(turn.GetEndPoint().Rotation(), -90) << "a right turn leaves heading +x";
    SettlePhysics();
    ExpectLinedRoad(turn, ArcLine(pivot, 8, 0, 90));
}

TEST_F(SegmentGeometryTest, MirroredHalfTurnIsLinedOnTheOtherSide) {
    RoadTurn& turn = Take<RoadTurn>();
    turn.SetFlip(true);
    SettlePhysics();
    // Local points are mirrored by the segment's transform, so the same arc serves.
    ExpectLinedRoad(turn, ArcLine({8, 0}, 8, 0, 90));
    EXPECT_TRUE(WallAt(turn, Around({8, 0}, 8 + kHalfWidth, 45)));
    // WallAt works in local coordinates and would pass even if nothing were mirrored. The world
    // position of the same point is what tells a left bend from a right one.
    const rt::Vec2 outerEdge = turn.GetObject().TransformPoint(Around({8, 0}, 8 + kHalfWidth, 45)).xy();
    EXPECT_LT(outerEdge.x, 0) << "the arc bends to the left";
}

TEST_F(SegmentGeometryTest, FullTurnIsAHalfCircleRoundItsPin) {
    FullTurnRoad& turn = Take<FullTurnRoad>();
    turn.SetFlip(false);
    const float radius = FullTurnRoad::kFullTurnRadius;
    const rt::Vec2 pivot{radius, 0};
    EXPECT_TRUE(Near(turn.GetPivotPoint().LocalPosition(), pivot));
    EXPECT_TRUE(Near(turn.GetEndPoint().Position(), {2 * radius, 0, 0}));
    // A half circle may be stored as 180 or -180, which are the same direction, so the heading is
    // wrapped before it is compared.
    EXPECT_FLOAT_EQ(Heading(turn.GetEndPoint().Rotation()), 180);
    SettlePhysics();
    ExpectLinedRoad(turn, ArcLine(pivot, radius, 0, 180));
}

TEST_F(SegmentGeometryTest, BackTurnLoopsThreeQuartersRoundAndCrossesItsEntry) {
    RoadBackTurn& turn = Take<RoadBackTurn>();
    turn.SetFlip(false);
    const float radius = RoadBackTurn::kBackTurnRadius, entry = road_geometry::kBackTurnEntryLength;
    // The loop starts only after the straight entry leg, so its pin lies level with the end of
    // that leg. Three quarters clockwise from there ends straight below the pin, at (radius, entry
    // - radius), heading -x. The exit leg then runs left across the entry leg at x = 0.
    const rt::Vec2 pivot{radius, entry};
    const float exitY = entry - radius;
    EXPECT_TRUE(Near(turn.GetPivotPoint().LocalPosition(), pivot));
    EXPECT_TRUE(Near(turn.GetPerfectPoint().Position(), {radius, exitY, 0}));
    EXPECT_FLOAT_EQ(Heading(turn.GetPerfectPoint().Rotation()), 90);
    EXPECT_TRUE(Near(turn.GetEndPoint().Position(), {-(kHalfWidth + road_geometry::kBackTurnExitRunOut), exitY, 0}));
    // Turning 270 degrees right gives -270, which wraps to 90.
    EXPECT_FLOAT_EQ(Heading(turn.GetEndPoint().Rotation()), 90) << "three quarters right is a quarter left";
    SettlePhysics();

    // Each leg is lined all along on the level it is on: the entry leg and the
    // loop on the turn's, the exit leg from its change of level on the road
    // after's, so at the crossing a car meets only the walls of its own leg.
    ExpectLinedRoad(turn, ArcLine(pivot, radius, 0, 270));
    ExpectLinedRoad(turn, StraightLine({0, 0}, {0, 1}, entry));
    // The exit leg is driven from x = radius towards negative x, so poses with a smaller x than
    // this come after the change of level. The change lies to the right of the entry leg's right
    // edge, before the crossing begins.
    const float levelChangeX = kHalfWidth + road_geometry::kBackTurnLevelChangeLead;
    std::vector<Pose> exitBeforeChange, exitAfterChange;
    for (const Pose& pose :
         StraightLine({radius, exitY}, {-1, 0}, radius + kHalfWidth + road_geometry::kBackTurnExitRunOut)) {
        (pose.position.x < levelChangeX ? exitAfterChange : exitBeforeChange).push_back(pose);
    }
    // ExpectLinedRoad passes on an empty list, so without this check the stretch before the change
    // could go untested unnoticed.
    ASSERT_FALSE(exitBeforeChange.empty());
    ExpectLinedRoad(turn, exitBeforeChange);
    ExpectLinedRoad(turn, exitAfterChange, race_layers::kOverRoad);
}

TEST_F(SegmentGeometryTest, BackTurnOnTheUpperLevelLeadsItsExitDown) {
    RoadBackTurn& turn = Take<RoadBackTurn>();
    // The exit leg takes the opposite level to the turn: raising the turn to the over-road level
    // has to bring the exit walls down to the road level. If both legs shared a level, each would
    // wall off the other at the crossing.
    turn.ChangeSortLayer(race_layers::kOverRoad);
    SettlePhysics();
    const float exitY = road_geometry::kBackTurnEntryLength - RoadBackTurn::kBackTurnRadius;
    EXPECT_TRUE(WallAt(turn, {0, exitY + kHalfWidth}, race_layers::kRoad)) << "the exit leg's edge over the crossing";
    EXPECT_FALSE(WallAt(turn, {0, exitY + kHalfWidth}, race_layers::kOverRoad));
    EXPECT_TRUE(WallAt(turn, {-kHalfWidth, exitY}, race_layers::kOverRoad)) << "the entry leg's edge at the crossing";

    turn.Deactivate();
    const rt::PhysicsLayers& layers = Physics().Layers();
    // Exit walls on the upper level belong to a turn on the lower one. This shows that going back
    // to the pool undoes the level change, so the next user does not inherit it.
    for (const rt::Object* wall : turn.ExitWalls) {
        EXPECT_EQ(layers.NameOf(wall->Layer()), race_layers::kOverRoad) << "back in the pool, the turn is low";
    }
}

TEST_F(SegmentGeometryTest, MirroredTurnsLeaveFromTheMirroredPointTheOtherWay) {
    // The heading is that of the unflipped turn, wrapped into [0, 360): a quarter right is -90 and
    // so 270, and three quarters right is -270 and so 90.
    struct Case {
        RoadTurn& turn;
        float rightHeading;
    };
    for (const Case& c :
         {Case{Take<RoadTurn>(), 270}, Case{Take<FullTurnRoad>(), 180}, Case{Take<RoadBackTurn>(), 90}}) {
        c.turn.SetFlip(false);
        const rt::Vec3 right = c.turn.GetEndPoint().Position();
        c.turn.SetFlip(true);
        EXPECT_TRUE(Near(c.turn.GetEndPoint().Position(), {-right.x, right.y, 0}));
        // Mirroring negates the heading: 270 becomes -270, which wraps to 90. The full turn's 180
        // stays 180, so there only the position tells the two sides apart.
        EXPECT_FLOAT_EQ(Heading(c.turn.GetEndPoint().Rotation()), Heading(-c.rightHeading));
        EXPECT_FLOAT_EQ(Heading(c.turn.GetPerfectPoint().Rotation()), Heading(c.turn.GetEndPoint().Rotation()))
            << "the perfect point leaves the way the turn does";
    }
}

TEST_F(SegmentGeometryTest, GuideAreasLieWhereAGoodDriverHoldsAndLetsGo) {
    // The sweeps are degrees driven round the pin since the arc began. The early release point
    // comes 15, 30 and 33 degrees before the exit of the three turns.
    struct Case {
        RoadTurn& turn;
        rt::Vec2 pivot;
        float radius, sweep, earlyRelease;
    };
    const float loop = RoadBackTurn::kBackTurnRadius;
    for (const Case& c :
         {Case{Take<RoadTurn>(), {8, 0}, 8, 90, 75}, Case{Take<FullTurnRoad>(), {loop, 0}, loop, 180, 150},
          Case{Take<RoadBackTurn>(), {loop, road_geometry::kBackTurnEntryLength}, loop, 270, 237}}) {
        for (bool mirrored : {false, true}) {
            c.turn.SetFlip(mirrored);
            SettlePhysics();
            // A positive offset moves towards the pin and a negative one away from it. On the turn
            // of radius 8, an offset of 1.8 lies 6.2 from the pin and -1.8 lies 9.8 from it.
            auto at = [&](float sweep, float across = 0) {
                const rt::Vec2 centre = Around(c.pivot, c.radius, sweep);
                return centre + (c.pivot - centre) / c.radius * across;
            };
            for (float across : {-1.8f, 0.0f, 1.8f}) {
                EXPECT_TRUE(GuideAt(c.turn, at(2, across), race_layers::kAIFlingGuide)) << "hold on drawing level";
                EXPECT_TRUE(GuideAt(c.turn, at(c.earlyRelease, across), race_layers::kAIEarlyReleaseGuide));
                EXPECT_TRUE(GuideAt(c.turn, at(c.sweep - 2, across), race_layers::kAIReleaseGuide))
                    << "let go at the exit";
            }
            EXPECT_FALSE(GuideAt(c.turn, at(c.sweep / 2), race_layers::kAIFlingGuide)) << "no second hold mid-turn";
            EXPECT_FALSE(GuideAt(c.turn, at(c.sweep / 2), race_layers::kAIReleaseGuide)) << "no early let-go mid-turn";
            EXPECT_FALSE(GuideAt(c.turn, at(c.sweep / 2), race_layers::kAIEarlyReleaseGuide));
            // This bounds where the early release area may begin. On the back turn 270 - 36 = 234
            // degrees must be outside it while 237 is inside, so its start has only three degrees
            // to lie in.
            EXPECT_FALSE(GuideAt(c.turn, at(c.sweep - 36), race_layers::kAIEarlyReleaseGuide))
                << "a weak driver letting go where the early release begins still drifts back in line";
        }
    }
    RoadStraight& straight = Take<RoadStraight>();
    SettlePhysics();
    EXPECT_FALSE(GuideAt(straight, {0, 3}, race_layers::kAIFlingGuide)) << "straights hold no guides";
}

TEST_F(SegmentGeometryTest, SurfacesCoverTheRoadTheyDraw) {
    for (RoadObject* road :
         std::initializer_list<RoadObject*>{&Take<RoadStraight>(), &Take<RoadScaler>(), &Take<RoadFinish>(),
                                            &Take<RoadTurn>(), &Take<FullTurnRoad>(), &Take<RoadBackTurn>()}) {
        for (bool mirrored : {false, true}) {
            // Straight kinds are not turns, so the cast gives null and they are checked unflipped
            // both times.
            if (auto* turn = dynamic_cast<RoadTurn*>(road)) turn->SetFlip(mirrored);
            std::vector<rt::SpriteRenderer*> pictures;
            road->GetObject().GetComponentsInChildren(pictures, false);
            for (const Pose& pose : CentreLine(*road)) {
                for (float across : {-2.1f, 0.0f, 2.1f}) {
                    const rt::Vec2 point = road->GetObject().TransformPoint(pose.position + pose.right * across).xy();
                    const bool drawn = std::ranges::any_of(pictures, [&](const rt::SpriteRenderer* sprite) {
                        // Coverage is judged by the sprites' world bounds, and a renderer without
                        // a sprite covers nothing. No physics step is needed, since colliders play
                        // no part here.
                        return sprite->GetSprite() && sprite->WorldBounds().Contains(point);
                    });
                    EXPECT_TRUE(drawn) << road->GetObject().Name() << " leaves (" << point.x << ", " << point.y
                                       << ") bare";
                }
            }
        }
    }
}

}  // namespace
}  // namespace road_test
