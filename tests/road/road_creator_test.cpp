// Laying out a level's road: where each segment goes, its level, scale and
// number, the add-on pieces, and the straights added while cars race.
#include <algorithm>

#include "platform/core/affine2.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/world_text.hpp"
#include "race/gem_item.hpp"
#include "race/point_index_text.hpp"
#include "race/race_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "road/full_turn_road.hpp"
#include "road/road_back_turn.hpp"
#include "road/road_comp.hpp"
#include "road/road_straight.hpp"
#include "road/road_types.hpp"
#include "road/scenery_pieces.hpp"
#include "road_world_fixture.hpp"
#include "support/captured_errors.hpp"

namespace road_test {
namespace {

using RoadCreatorTest = RoadWorldTest;

TEST_F(RoadCreatorTest, FirstSegmentStartsBelowTheOriginAndEachNextAtTheEndOfTheOneBefore) {
    // The fourteen codes hold each of the codes 1 to 9 at least once, so every kind gets joined to
    // a neighbour, the mirrored turns included. The finish comes last, as nothing has to join on
    // after it.
    creator->GenerateRoads(LevelOf({1, 2, 1, 3, 1, 4, 1, 5, 6, 8, 1, 9, 1, 7}));
    const auto& roads = creator->ActiveRoads();
    ASSERT_EQ(roads.size(), 14u);
    EXPECT_TRUE(Near(roads[0]->GetObject().Position(), RoadCreator::kFirstRoadPosition));
    EXPECT_EQ(roads[0]->GetObject().Rotation(), 0);
    // Segment 0 has no segment before it and is held to kFirstRoadPosition above. From index 1 on,
    // position and rotation must both carry over from the end point before, since a wrong rotation
    // would bend the rest of the road away.
    for (std::size_t i = 1; i < roads.size(); ++i) {
        const rt::Object& before = roads[i - 1]->GetEndPoint();
        EXPECT_TRUE(Near(roads[i]->GetObject().Position(), before.Position()));
        EXPECT_FLOAT_EQ(roads[i]->GetObject().Rotation(), before.Rotation()) << "segment " << i;
        EXPECT_EQ(roads[i]->GetObject().Parent(), &creator->GetObject());
    }
}

TEST_F(RoadCreatorTest, LeftTurnAtAReducedScaleIsAMirroredCopy) {
    creator->GenerateRoads(LevelOf({1, 3, 1}, 0.8f));
    ASSERT_EQ(creator->ActiveRoads().size(), 3u);
    // RoadCount is a segment's index in the road and starts at 0, unlike the segment numbers of
    // the pieces table, which start at 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Road(static_cast<std::size_t>(i)).RoadCount(), i);
    RoadObject& turn = Road(1);
    EXPECT_EQ(turn.GetRoadType(), RoadTypes::LeftHalfTurn);
    // Mirroring shows as a negative x scale, while its size stays that of the level: 0.8 becomes
    // -0.8 in x and stays 0.8 in y and z.
    EXPECT_TRUE(Near(turn.GetObject().LocalScale(), {-0.8f, 0.8f, 0.8f}));
    EXPECT_TRUE(Near(Road(0).GetObject().LocalScale(), {0.8f, 0.8f, 0.8f}));

    // No clearing comes between the two roads. The new road can use the same copy only if the old
    // one went back to the pool first, and the copy's mirroring must then be undone for the
    // right-hand turn.
    creator->GenerateRoads(LevelOf({1, 2, 1}, 0.8f));
    ASSERT_EQ(&Road(1), &turn) << "the same copy serves again";
    EXPECT_EQ(turn.GetRoadType(), RoadTypes::RightHalfTurn);
    EXPECT_TRUE(Near(turn.GetObject().LocalScale(), {0.8f, 0.8f, 0.8f}));
}

TEST_F(RoadCreatorTest, UnknownCodesBecomeStraights) {
    // 0 and 10 lie just outside the known codes 1 to 9, and -3 is below zero. The creator still
    // builds one segment for each entry, whereas LayOutRoad refuses a road with such a code.
    creator->GenerateRoads(LevelOf({0, 10, -3}));
    ASSERT_EQ(creator->ActiveRoads().size(), 3u);
    for (const rt::Ref<RoadObject>& road : creator->ActiveRoads()) EXPECT_NE(dynamic_cast<RoadStraight*>(road.Get()), nullptr);
}

TEST_F(RoadCreatorTest, BackTurnSwitchesTheLevelOfTheRoadAfterIt) {
    // Object layers are numbers handed out by the physics world, so they are turned back into
    // names before being compared with race_layers.
    auto levelOf = [&](const RoadObject& road) { return Physics().Layers().NameOf(road.GetObject().Layer()); };
    creator->GenerateRoads(LevelOf({1, 8, 1}));
    EXPECT_EQ(levelOf(Road(0)), race_layers::kRoad);
    EXPECT_EQ(levelOf(Road(1)), race_layers::kRoad) << "the back turn keeps the level it was set up with";
    EXPECT_EQ(levelOf(Road(2)), race_layers::kOverRoad);
    EXPECT_EQ(Road(2).GetSortingLayerName(), race_layers::kOverRoad);
    // One back turn stands in this road, so one switch is logged.
    EXPECT_EQ(log.LinesStartingWith("Switched").size(), 1u);

    // The road level carries over from one generated road to the next. The first road left it
    // high, so this one starts on the upper level, and its back turn brings the last segment down
    // again and leaves isRoadHigh false.
    creator->GenerateRoads(LevelOf({1, 8, 1}));
    EXPECT_EQ(levelOf(Road(0)), race_layers::kOverRoad) << "an odd number of back turns leaves the next road high";
    EXPECT_EQ(levelOf(Road(1)), race_layers::kOverRoad);
    // A back turn on the upper level has its crossing piece turned by 270 degrees; on the lower
    // level the angle is 0.
    EXPECT_EQ(static_cast<const RoadBackTurn&>(Road(1)).EnterRoad->LocalRotation(), 270);
    EXPECT_EQ(levelOf(Road(2)), race_layers::kRoad);
    EXPECT_FALSE(creator->isRoadHigh);
}

TEST_F(RoadCreatorTest, ClearingGivesEverySegmentAndPieceBack) {
    // The table is keyed by segment number from 1 and holds flat pairs of attach point and piece.
    // Segment 2 gets piece 1 on point 1, piece 5 on point 2 and piece 6 on point 3, so Road(1)
    // carries three pieces; segment 3 gets piece 4 on point 1.
    creator->GenerateRoads(LevelOf({1, 1, 2, 1}, 1, {{2, {1, 1, 2, 5, 3, 6}}, {3, {1, 4}}}));
    RoadObject& decorated = Road(1);
    ASSERT_EQ(decorated.AttchRoot->ChildCount(), 3u);
    creator->ClearAllRoads();
    EXPECT_TRUE(creator->ActiveRoads().empty());
    // Segments and add-on pieces come from the same pool, so this one loop catches either kind
    // left in use.
    for (const auto& copy : pool->PooledObjects) EXPECT_FALSE(copy->IsInUse()) << copy->GetObject().Name();

    // The pool hands out the first free copy, so the second straight of the new road is the one
    // that carried the three pieces.
    creator->GenerateRoads(LevelOf({1, 1, 1}));
    EXPECT_EQ(&Road(1), &decorated);
    EXPECT_EQ(decorated.AttchRoot->ChildCount(), 0u) << "the next use starts without pieces";
    EXPECT_TRUE(Near(Road(0).GetObject().Position(), RoadCreator::kFirstRoadPosition)) << "a cleared road starts again";
}

TEST_F(RoadCreatorTest, PiecesStandUprightAtTheirAttachPoints) {
    // Table segments 2, 3, 4 and 6 are indices 1, 2, 3 and 5: a right turn, the straight turned by
    // it, a mirrored left turn and a mirrored left full turn. Between them they cover a rotated
    // parent, a mirrored one and a reduced scale.
    creator->GenerateRoads(LevelOf({1, 2, 1, 3, 1, 5}, 0.8f, {{2, {1, 1}}, {3, {2, 5}}, {4, {1, 2}}, {6, {1, 4}}}));
    for (std::size_t segment : {1u, 2u, 3u, 5u}) {
        RoadObject& road = Road(segment);
        ASSERT_EQ(road.AttchRoot->ChildCount(), 1u);
        const rt::Object& piece = *road.AttchRoot->Child(0);
        const int attachPoint = segment == 2 ? 2 : 1;
        // Attach points are numbered from 1 in the table but stored from 0, hence the step down by
        // one.
        EXPECT_TRUE(Near(piece.Position(), road.AttchPoints[static_cast<std::size_t>(attachPoint - 1)]->Position()));
        // The axes as drawn include every parent's rotation and mirroring, which the piece's own
        // local transform would not show. Upright means that y points straight up and x has no
        // slope; the sign of x is left open, because a side piece may be mirrored to face the
        // road.
        const rt::Affine2 drawn = rt::Affine2::Of(piece);
        EXPECT_NEAR(drawn.yAxis.x, 0, 1e-4f) << "segment " << segment << " draws its piece upright";
        EXPECT_GT(drawn.yAxis.y, 0) << "segment " << segment;
        EXPECT_NEAR(drawn.xAxis.y, 0, 1e-4f) << "segment " << segment;
    }
}

// The table check lets a level put any of the pieces on any of the attach
// points of any segment kind; the road must be able to build every such level.
TEST_F(RoadCreatorTest, EverySegmentKindTakesAPieceOnEachAttachPoint) {
    std::vector<int> everyKind;
    for (int code = static_cast<int>(kFirstRoadType); code <= static_cast<int>(kLastRoadType); ++code) {
        // The finish is held back here and added after the loop, so that it ends the road whatever
        // its place among the codes.
        if (code != static_cast<int>(RoadTypes::Finish)) everyKind.push_back(code);
    }
    everyKind.push_back(static_cast<int>(RoadTypes::Finish));
    std::map<int, std::vector<int>> piecesBySegment;
    int placed = 0;
    for (int segment = 1; segment <= static_cast<int>(everyKind.size()); ++segment) {
        std::vector<int>& pairs = piecesBySegment[segment];
        for (int attachPoint = 1; attachPoint <= kAttachPointsPerSegment; ++attachPoint) {
            // The counter runs on across segments instead of starting again at each one, so the
            // pieces take turns over the attach points. A count of 0 gives piece 1, and after
            // kRoadCompCount pieces the numbers begin again at 1.
            pairs.insert(pairs.end(), {attachPoint, placed++ % kRoadCompCount + 1});
        }
    }

    // The capture must exist before the road is generated, as the errors it has to hold are those
    // reported during that call.
    const rt::testing::CapturedErrors errors;
    creator->GenerateRoads(LevelOf(everyKind, 1, piecesBySegment));
    EXPECT_EQ(errors.Lines(), std::vector<std::string>{});
    for (std::size_t index = 0; index < everyKind.size(); ++index) {
        EXPECT_EQ(Road(index).AttchRoot->ChildCount(), static_cast<std::size_t>(kAttachPointsPerSegment))
            << "road code " << everyKind[index];
    }
}

// One decorated road and the facing its piece should have. The last segment is not a straight in
// the cases that show turns leaving their pieces alone.
struct MirrorCase {
    const char* name;
    std::vector<int> road;  // the decorated straight is the last entry
    int attachPoint;
    int piece;
    bool mirrored;
};

class PieceMirrorTest : public RoadWorldTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(PieceMirrorTest, SidePiecesOnStraightsFaceTheRoad) {
    const MirrorCase& c = GetParam();
    // The decorated segment is the last one, so the length of the road is also its number in the
    // table, and its index is one less.
    const int segment = static_cast<int>(c.road.size());
    creator->GenerateRoads(LevelOf(c.road, 1, {{segment, {c.attachPoint, c.piece}}}));
    const RoadObject& road = Road(static_cast<std::size_t>(segment - 1));
    ASSERT_EQ(road.AttchRoot->ChildCount(), 1u);
    // The level has scale 1, so the local x scale is exactly 1 or -1 and can be compared without a
    // tolerance.
    EXPECT_EQ(road.AttchRoot->Child(0)->LocalScale().x, c.mirrored ? -1.0f : 1.0f);
    EXPECT_EQ(road.AttchRoot->Child(0)->Name(), RoadComp::KeyOf(c.piece));
}

// Pieces 5 and 6 are mirrored by the side they stand on and the heading of their straight. On an
// unturned straight point 3 mirrors and point 2 does not; after one quarter turn, left or right,
// it is the other way round. A right and a left turn cancel out, so {2, 1, 3, 1} acts as unturned.
// Piece 4, the centre point and the turning kinds keep their facing.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceMirrorTest,
    ::testing::Values(
        MirrorCase{"Point2Unturned", {1}, 2, 5, false}, MirrorCase{"Point3Unturned", {1}, 3, 5, true},
        MirrorCase{"Point2TurnedLeft", {3, 1}, 2, 5, true}, MirrorCase{"Point3TurnedLeft", {3, 1}, 3, 5, false},
        MirrorCase{"Point2TurnedRight", {2, 1}, 2, 6, true}, MirrorCase{"Point3TurnedRight", {2, 1}, 3, 6, false},
        MirrorCase{"BackToUnturned", {2, 1, 3, 1}, 3, 6, true}, MirrorCase{"ScalerIsAStraight", {6}, 3, 6, true},
        MirrorCase{"OtherPiecesNever", {1}, 3, 4, false}, MirrorCase{"CentrePointNever", {1}, 1, 5, false},
        MirrorCase{"FullTurnNever", {4}, 3, 5, false}, MirrorCase{"LeftFullTurnNever", {5}, 3, 5, false},
        MirrorCase{"HalfTurnNever", {3}, 3, 5, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RoadCreatorTest, CarsNearTheEndOfTheRoadGrowItByAStraight) {
    // Set before generating, so that the whole road lies on the upper level and the straight added
    // later can be seen to take that level over.
    creator->isRoadHigh = true;
    creator->GenerateRoads(LevelOf(Repeated(1, 30), 0.8f));
    // Of 30 segments the last nine are indices 21 to 29, so index 20 is the last one that adds
    // nothing.
    creator->CheckToCreateNewRoad(Road(20));
    EXPECT_EQ(creator->ActiveRoads().size(), 30u) << "ten segments ahead are enough";

    creator->CheckToCreateNewRoad(Road(21));
    ASSERT_EQ(creator->ActiveRoads().size(), 31u);
    RoadObject& added = Road(30);
    EXPECT_EQ(added.GetRoadType(), RoadTypes::Straight);
    EXPECT_EQ(added.RoadCount(), 30);
    EXPECT_EQ(creator->SpawnedRoadCount(), 31);
    EXPECT_TRUE(Near(added.GetObject().Position(), Road(29).GetEndPoint().Position()));
    EXPECT_TRUE(Near(added.GetObject().LocalScale(), {0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(added.GetSortingLayerName(), race_layers::kOverRoad);

    // With 31 segments the last nine start at index 22, so a second car entering segment 21 adds
    // nothing. Entering 22 makes 32 and entering 30 makes 33.
    creator->CheckToCreateNewRoad(Road(21));
    EXPECT_EQ(creator->ActiveRoads().size(), 31u) << "the window moved on with the new straight";
    creator->CheckToCreateNewRoad(Road(22));
    creator->CheckToCreateNewRoad(Road(30));
    EXPECT_EQ(creator->ActiveRoads().size(), 33u) << "every entry into the last nine adds one";
}

TEST_F(RoadCreatorTest, SegmentsOffALongRoadGrowNothing) {
    creator->GenerateRoads(LevelOf(Repeated(1, 30)));
    // This straight comes from the pool without being placed in the road, so a car entering it
    // says nothing about how much road is left.
    const RoadStraight& stray = Take<RoadStraight>();
    creator->CheckToCreateNewRoad(stray);
    EXPECT_EQ(creator->ActiveRoads().size(), 30u);
}

TEST_F(RoadCreatorTest, ShortRoadGrowsOnAnyEntry) {
    creator->GenerateRoads(LevelOf(Repeated(1, 3)));
    // Three segments all lie within the last nine, so even the first one adds a straight.
    creator->CheckToCreateNewRoad(Road(0));
    EXPECT_EQ(creator->ActiveRoads().size(), 4u) << "a road under ten segments is all near its end";
}

TEST_F(RoadCreatorTest, FinishRoadCountIsTheFinishsIndexAndOutlivesRoadsWithoutOne) {
    std::vector<int> road = Repeated(1, 25);
    road.push_back(7);
    creator->GenerateRoads(LevelOf(road));
    EXPECT_EQ(creator->FinishRoadCount(), 25);
    EXPECT_EQ(Road(25).GetRoadType(), RoadTypes::Finish);
    // The new road has no finish, so the finish index of the road before stays at 25 while the
    // spawned count starts afresh at 4. FinishRoadCount alone therefore does not tell whether the
    // present road has a finish.
    creator->GenerateRoads(LevelOf(Repeated(1, 4)));
    EXPECT_EQ(creator->FinishRoadCount(), 25);
    EXPECT_EQ(creator->SpawnedRoadCount(), 4);
}

TEST_F(RoadCreatorTest, GeneratingBeforeTheTablesAreInKeepsTheOldRoad) {
    creator->GenerateRoads(LevelOf(Repeated(1, 3)));
    RoadObject& first = Road(0);
    // This overload takes no level. The old segments must still stand afterwards, so it may not
    // clear the road before it knows that it can build a new one.
    creator->GenerateRoads(true);
    ASSERT_EQ(creator->ActiveRoads().size(), 3u);
    EXPECT_EQ(&Road(0), &first);
}

TEST_F(RoadCreatorTest, CreatedSegmentsAreAnnouncedFullyPlaced) {
    std::vector<std::pair<RoadObject*, std::size_t>> announced;
    // The pieces are counted inside the notice itself; a count taken after GenerateRoads would be
    // the same even if they had been attached too late.
    creator->OnRoadCreated.AddUnowned([&](RoadObject& road) { announced.push_back({&road, road.AttchRoot->ChildCount()}); });
    creator->GenerateRoads(LevelOf({1, 3, 1}, 1, {{2, {1, 1}}}));
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[1].first, &Road(1));
    EXPECT_EQ(announced[1].second, 1u) << "pieces are on before the notice";
    EXPECT_TRUE(Road(1).IsMirrored());
}

TEST_F(RoadCreatorTest, HidingIndexPointsClearsEveryTurnsNumberAndItsTile) {
    // Indices 1, 2 and 3 are a half, a full and a back turn, all of them RoadTurns, which is what
    // makes the cast below valid.
    creator->GenerateRoads(LevelOf({1, 2, 4, 9, 1}));
    creator->HideIndexPoints();
    for (std::size_t i : {1u, 2u, 3u}) {
        const auto& turn = static_cast<const RoadTurn&>(Road(i));
        // Hiding takes the alpha to 0 and leaves the label and its index in place, so Index()
        // still answers below.
        EXPECT_EQ(turn.RoadIndexText->text->GetColor().a, 0) << "segment " << i;
        ASSERT_NE(turn.RoadIndexText->tile, nullptr) << "segment " << i;
        EXPECT_EQ(turn.RoadIndexText->tile->GetColor().a, 0) << "segment " << i << ": a tile without its number";
        EXPECT_EQ(turn.RoadIndexText->Index(), static_cast<int>(i)) << "the label shows the race index";
    }
}

}  // namespace
}  // namespace road_test

namespace road_test {
namespace {

/// The ruby pickups on each segment, in road order.
std::vector<int> PickupsPerSegment(const RoadCreator& creator) {
    std::vector<int> counts;
    for (const auto& road : creator.ActiveRoads()) {
        int pickups = 0;
        // The comparison adds 1 for a piece that is a gem and 0 for any other, so add-on pieces do
        // not disturb the count.
        for (const rt::Object* piece : road->AttchRoot->Children()) pickups += piece->GetComponent<GemItem>() != nullptr;
        counts.push_back(pickups);
    }
    return counts;
}

TEST_F(RoadCreatorTest, RubiesLieAcrossTheStraightAfterEachTurnFromTheSecondLevelOn) {
    struct Case {
        const char* name;
        int levelId;
        std::vector<int> road;
        std::vector<int> pickups;
    };
    // Three rubies lie on the straight directly after a turn: in {1, 2, 1, 1, 3, 1} these are
    // indices 2 and 5, while the second straight in a row, index 3, stays empty. A turn followed
    // by the finish has no straight to hold them.
    const std::vector<Case> cases = {
        {"the first level teaches", 1, {1, 2, 1, 1, 3, 1}, {0, 0, 0, 0, 0, 0}},
        {"after each turn", 2, {1, 2, 1, 1, 3, 1}, {0, 0, 3, 0, 0, 3}},
        {"a turn into the finish", 3, {1, 4, 7}, {0, 0, 0}},
        {"no turns", 2, {1, 1, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::Level level = LevelOf(c.road);
        level.id = c.levelId;
        creator->GenerateRoads(level);
        EXPECT_EQ(PickupsPerSegment(*creator), c.pickups);
        creator->ClearAllRoads();
        // The rubies must go back with their segments, or each new level would use up more copies.
        for (const auto& copy : pool->PooledObjects) EXPECT_FALSE(copy->IsInUse()) << copy->GetObject().Name();
    }
}

TEST_F(RoadCreatorTest, RubiesLieOnTheRoadLevelOfTheirStraight) {
    // The straight after the back turn is both the place for rubies and the first segment on the
    // upper level. No add-on pieces are asked for, so its children are all gems and the component
    // can be used directly.
    data::Level level = LevelOf({1, 8, 1});
    level.id = 2;
    creator->GenerateRoads(level);
    RoadObject& upper = Road(2);
    ASSERT_EQ(upper.GetSortingLayerName(), race_layers::kOverRoad);
    for (const rt::Object* piece : upper.AttchRoot->Children()) {
        const auto& gem = *piece->GetComponent<GemItem>();
        // The object's layer decides what the gem meets and the icon's sorting layer decides where
        // it is drawn. They are set apart from each other, so both are checked.
        EXPECT_EQ(piece->Layer(), upper.GetObject().Layer()) << "only the cars up there pick it up";
        EXPECT_EQ(gem.icon->SortingLayerName(), race_layers::kOverRoad);
        EXPECT_FALSE(gem.IsCollected());
    }
    // Without this count the loop above would pass on a straight that has no rubies at all.
    EXPECT_EQ(upper.AttchRoot->ChildCount(), 3u);
}

}  // namespace
}  // namespace road_test
