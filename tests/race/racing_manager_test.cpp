// Refereeing a race: the start, cars entering segments, the finish that
// stops the field, the live ranking and the mode switch.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/point_collider.hpp"
#include "race_field_fixture.hpp"
#include "support/race_test_world.hpp"
#include "support/ref_targets.hpp"

namespace race_test {
namespace {

// A level's road is a list of plain ints, so the segment kinds are cast once here.
constexpr int kStraight = static_cast<int>(RoadTypes::Straight);
constexpr int kHalfTurn = static_cast<int>(RoadTypes::RightHalfTurn);
constexpr int kBackTurn = static_cast<int>(RoadTypes::RightBackTurn);
constexpr int kFinish = static_cast<int>(RoadTypes::Finish);

// Cars are not driven to the segments here: the helpers call the trigger handlers of the car and
// the road directly. A test thus decides which car reports what, and in which frame, while
// positions play no part in those reports.
class RacingManagerTest : public RaceFieldTest {
protected:
    /// A road of straights with a turn at segment 3 and another at 5, the finish at 8.
    void LayRoad(int firstTurn = kHalfTurn) {
        Level().roadArr = {kStraight, kStraight, kStraight, firstTurn, kStraight, kHalfTurn,
                           kStraight, kStraight, kFinish,   kStraight, kStraight, kStraight};
    }
    // The index counts from the first segment now laid. The list grows during a race, and at()
    // throws for a segment that is not there.
    RoadObject& Road(std::size_t index) { return *roads->ActiveRoads().at(index); }
    /// The car reaches the segment: the car records it and the road reports it.
    static void Reach(Car& car, RoadObject& road) {
        // The car's own handler runs before the road's report. Enter alone leaves this handler
        // out.
        car.OnTriggerEnter2D(*road.enterCollider);
        Enter(car, road);
    }
    /// The car passes the segment's numbered point, or its level change.
    static void PassPoint(Car& car, RoadObject& road, bool levelChange = false) {
        std::vector<PointCollider*> points;
        road.GetObject().GetComponentsInChildren(points, true);
        // Finds the first point whose IsSortChanger equals levelChange, so false picks a numbered
        // point and true the level change. If the segment has none, the ASSERT fails the test but
        // returns from this helper only.
        const auto point = std::ranges::find(points, levelChange, &PointCollider::IsSortChanger);
        ASSERT_NE(point, points.end());
        car.OnTriggerEnter2D(*(*point)->GetObject().GetComponent<rt::Collider2D>());
    }
    /// The player's car with a driver that holds when told.
    ScriptedDriver& HoldingPlayer() {
        auto driver = std::make_unique<ScriptedDriver>(true);
        // Taken before the move: the car then owns the driver, and the reference stays good only
        // as long as the car keeps it.
        ScriptedDriver& held = *driver;
        factory->PlayerCar()->SetDriver(std::move(driver));
        return held;
    }
    std::vector<Car*> Ranking() const { return factory->GetCurrentRanking(); }
};

TEST_F(RacingManagerTest, ARaceStandsBehindTheYardFromTheStart) {
    // The fixture's constructor chose 12 straights and no other drivers, then ran a single frame,
    // hence 12 segments and one car.
    EXPECT_EQ(roads->ActiveRoads().size(), 12u);
    ASSERT_EQ(factory->carList.size(), 1u);
    EXPECT_TRUE(CarAt(0).IsPlayer());
}

TEST_F(RacingManagerTest, RefreshRaceLaysTheLevelsRoadAndField) {
    LayRoad();
    Level().ai = {1, 2};
    Level().npc = {};
    RefreshRaceAndWait();
    EXPECT_EQ(roads->ActiveRoads().size(), Level().roadArr.size());
    EXPECT_EQ(factory->carList.size(), 3u);
    EXPECT_EQ(racing->PlayerCar(), factory->PlayerCar());
}

TEST_F(RacingManagerTest, TheStartGivesThePlayerTheFirstPinAhead) {
    LayRoad();
    RefreshRaceAndWait();
    // Set by hand, so that the check below shows StartRace clearing it.
    racing->stopAllCar = true;
    racing->StartRace();
    Car& player = *racing->PlayerCar();
    EXPECT_FALSE(racing->stopAllCar);
    EXPECT_EQ(player.LastEnteredRoad(), &Road(RacingManager::kStartRoadIndex));
    // LayRoad puts the first turn at segment 3, and the straights before it have no pin to aim at.
    EXPECT_EQ(player.LastPinRoad(), &Road(3));
}

// The back turns on the road laid twice, and the sorting layers expected of the second road's
// start segment and of the cars on it. Each back turn switches the level, so one leaves the next
// road on the upper level and two bring it back down.
struct NextRoadCase {
    const char* name;
    int backTurns;
    const char* startRoadLevel;
    const char* carLevel;
};

class RacingManagerNextRoadTest : public RacingManagerTest, public ::testing::WithParamInterface<NextRoadCase> {};

// The road creator keeps its level from one road to the next, so the road
// after one with an odd number of back turns (the next level's, or the same
// level's after a continue) starts on the upper level. The field must stand on
// it already while the countdown shows it, or the road covers the cars.
TEST_P(RacingManagerNextRoadTest, TheFieldStandsOnTheLevelOfItsGridFromTheMomentItIsPlaced) {
    const NextRoadCase& next = GetParam();
    Level().roadArr = StraightRoad(4);
    for (int turn = 0; turn < next.backTurns; ++turn) {
        // Two straights follow each back turn: with two of them the road has 4 + 2 * 3 + 1 = 11
        // segments.
        Level().roadArr.insert(Level().roadArr.end(), {kBackTurn, kStraight, kStraight});
    }
    Level().roadArr.push_back(kFinish);
    Level().ai = {1, 2};
    Level().npc = {};
    RefreshRaceAndWait();
    // The second refresh is the one under test. The first road starts on the lower level, as the
    // fixture's straight road switches nothing, and the second starts wherever the first ended.
    RefreshRaceAndWait();
    // If the road itself were on another level, the checks of the cars would say nothing about
    // this case.
    ASSERT_EQ(Road(RacingManager::kStartRoadIndex).GetSortingLayerName(), next.startRoadLevel);

    // The same name serves as sorting layer and as physics layer. A car has to be on both, one for
    // how it is drawn and one for what it touches.
    const int carLayer = rt::Physics2D::Of(world).Layers().IndexOf(next.carLevel);
    for (Car* car : rt::testing::Targets(factory->carList)) {
        EXPECT_EQ(car->carSR->SortingLayerName(), next.carLevel) << car->RaceIndex;
        EXPECT_EQ(car->GetObject().Layer(), carLayer) << car->RaceIndex;
    }
}

INSTANTIATE_TEST_SUITE_P(AfterARoad, RacingManagerNextRoadTest,
                         ::testing::Values(NextRoadCase{"WithoutBackTurns", 0, race_layers::kRoad, race_layers::kCar},
                                           NextRoadCase{"WithOneBackTurn", 1, race_layers::kOverRoad,
                                                        race_layers::kOverCar},
                                           NextRoadCase{"WithTwoBackTurns", 2, race_layers::kRoad, race_layers::kCar}),
                         CaseName<NextRoadCase>);

TEST_F(RacingManagerTest, ACarEnteringASegmentMovesItsTargetOnAndGrowsTheRoad) {
    LayRoad();
    Level().ai = {1};
    Level().npc = {};
    RefreshRaceAndWait();
    Car& rival = CarAt(1);
    // The rival never went through the turn at 3. Its target is looked for from the segment it
    // enters, which gives the turn at 5.
    Reach(rival, Road(4));
    EXPECT_EQ(rival.LastEnteredRoad(), &Road(4));
    EXPECT_EQ(rival.LastPinRoad(), &Road(5)) << "a computer car takes its first target on its first segment";

    const std::size_t laid = roads->ActiveRoads().size();
    // With 12 segments laid this is index 10, the last but one, and the road grows to 13.
    Reach(rival, Road(laid - 2));
    EXPECT_EQ(roads->ActiveRoads().size(), laid + 1) << "near the end of the road a straight is added";
}

// The kind of turn at segment 3, and whether a car still roped to its pin gets the next target on
// entering segment 4.
struct RopeCase {
    const char* name;
    int turn;
    bool targetMovesOn;
};

class RacingManagerRopeTest : public RacingManagerTest, public ::testing::WithParamInterface<RopeCase> {};

TEST_P(RacingManagerRopeTest, ACarSwingingKeepsItsPinUnlessItIsABackTurns) {
    LayRoad(GetParam().turn);
    RefreshRaceAndWait();
    racing->StartRace();
    Car& player = *racing->PlayerCar();
    // The driver holds before the race counts as started, so the single frame run below is enough
    // to rope the car to the pin of segment 3.
    HoldingPlayer().hold = true;
    host.started = true;
    world.RunFrames(1);
    ASSERT_TRUE(player.HasActiveRopeConnection());
    ASSERT_EQ(player.LastPinRoad(), &Road(3));

    // Segment 4 is a straight, so the next pin ahead is at 5. After a half turn the car stays with
    // pin 3 as long as it is roped, after a back turn it moves on.
    Reach(player, Road(4));
    EXPECT_EQ(player.LastPinRoad(), GetParam().targetMovesOn ? &Road(5) : &Road(3));
}

INSTANTIATE_TEST_SUITE_P(ByTurn, RacingManagerRopeTest,
                         ::testing::Values(RopeCase{"HalfTurn", kHalfTurn, false},
                                           RopeCase{"BackTurn", kBackTurn, true}),
                         CaseName<RopeCase>);

TEST_F(RacingManagerTest, TheFirstCarIntoTheFinishStopsEveryCar) {
    LayRoad();
    Level().ai = {1, 2};
    Level().npc = {};
    RefreshRaceAndWait();
    racing->StartRace();
    host.started = true;
    world.RunFrames(1);

    // A computer car finishes first, which shows that the field's stop does not depend on the
    // player reaching the finish.
    Enter(CarAt(2), Road(8));
    EXPECT_TRUE(racing->stopAllCar);
    ASSERT_TRUE(world.RunUntil(
        [&] { return std::ranges::all_of(factory->carList, [](const rt::Ref<Car>& car) { return car->IsRaceOver(); }); }, 30));
    // Being over and standing still are separate steps: the host hears of the player only once its
    // car has stopped, so this wait is longer.
    ASSERT_TRUE(world.RunUntil([&] { return host.stopped == 1; }, 120)) << "the player's stop ends its race";

    Enter(CarAt(1), Road(8));
    // A full second for a second stop to reach the host, if the later finisher set one off.
    world.RunFrames(60);
    EXPECT_EQ(host.stopped, 1) << "the field is stopped once";
}

TEST_F(RacingManagerTest, PastTheNumberedPointRanksAheadOnTheSameSegment) {
    LayRoad();
    Level().ai = {1, 2};
    Level().npc = {};
    RefreshRaceAndWait();
    host.started = true;
    Car& player = CarAt(0);
    Car& first = CarAt(1);
    Car& second = CarAt(2);
    Reach(player, Road(3));
    // The frame between the two entries makes the player the earlier one on segment 3, so the
    // rival's lead below has to come from the point it passed.
    world.RunFrames(1);
    Reach(first, Road(3));
    PassPoint(first, Road(3));
    EXPECT_EQ(Ranking(), (std::vector<Car*>{&first, &player, &second}));
    // Ranks count from 0, the leader's.
    EXPECT_EQ(first.CurrentRank, 0);
    EXPECT_EQ(player.CurrentRank, 1);
    EXPECT_EQ(second.CurrentRank, 2);

    // The player passes the point a frame later than the rival, which settles the order once both
    // are past it.
    world.RunFrames(1);
    PassPoint(player, Road(3));
    EXPECT_EQ(Ranking(), (std::vector<Car*>{&first, &player, &second})) << "both past: who got there first";
    // This car never passed the point of segment 3, yet being one segment further outweighs that.
    Reach(second, Road(4));
    EXPECT_EQ(Ranking(), (std::vector<Car*>{&second, &first, &player})) << "a further segment beats both";
}

TEST_F(RacingManagerTest, TheLeaderKeepsTheLeadThroughABackTurnsLevelChange) {
    LayRoad(kBackTurn);
    Level().ai = {1};
    Level().npc = {};
    RefreshRaceAndWait();
    host.started = true;
    Car& leader = CarAt(1);
    Car& chaser = CarAt(0);
    Reach(leader, Road(3));
    PassPoint(leader, Road(3));
    world.RunFrames(1);
    Reach(chaser, Road(3));
    PassPoint(chaser, Road(3));
    world.RunFrames(1);
    // Both cars are past the numbered point, the leader a frame or more earlier. If the level
    // change renewed the leader's time, it would be later than the chaser's and the two would swap
    // places.
    PassPoint(leader, Road(3), true);
    EXPECT_EQ(Ranking(), (std::vector<Car*>{&leader, &chaser}));
    EXPECT_EQ(leader.CurrentRank, 0) << "no push for a chaser as it lets go";
}

// The front row stands past the start segment's entry, the rows behind
// before it: driving off, the rows behind enter the segment the front row is
// already on, and must not rank ahead of it for that.
TEST_F(RacingManagerTest, TheRankingStartsInGridOrder) {
    LayRoad();
    // One rival for each grid slot but the player's, which fills the grid to its last row.
    Level().ai = std::vector<int>(CarFactory::kGridSlotCount - 1, 0);
    Level().npc = {};
    RefreshRaceAndWait();
    // The order of the cars at the start, kept as the yardstick for each frame below.
    const std::vector<Car*> grid = rt::testing::Targets(factory->carList);
    racing->StartRace();
    host.started = true;
    const int startRoad = Road(RacingManager::kStartRoadIndex).RoadCount();
    auto stillOnTheStartRoad = [&] {
        return std::ranges::all_of(grid, [&](const Car* car) { return car->RacingStats().RoadIndex <= startRoad; });
    };
    int frames = 0;
    // Runs until a car leaves the start segment, or for two seconds at most. The ranking is
    // checked before the condition is tested again, so the frame in which a car first leaves is
    // covered too.
    while (stillOnTheStartRoad() && ++frames < 120) {
        world.RunFrames(1);
        ASSERT_EQ(Ranking(), grid) << "frame " << frames;
    }
    // Guards against a loop that ends before the rows behind have crossed the entry, as the order
    // would then never be put to the test.
    EXPECT_GT(frames, 30) << "the rows behind have entered the start segment by then";
}

TEST_F(RacingManagerTest, CarsLevelInEverythingKeepTheirOrderWithThePlayerFirst) {
    Level().ai = {1, 2, 1};
    Level().npc = {};
    // Cars and road both go before the field is made anew, so no segment can give any car a lead.
    factory->ClearCars();
    roads->ClearAllRoads();
    factory->GenerateMultipleCars();  // no road: every car still stands at the start of its stats
    ASSERT_EQ(factory->carList.size(), 4u);
    EXPECT_EQ(Ranking(), rt::testing::Targets(factory->carList));
}

TEST_F(RacingManagerTest, TheRankingIsKeptOnlyWhileTheRaceRuns) {
    LayRoad();
    Level().ai = {1};
    Level().npc = {};
    RefreshRaceAndWait();
    Car& player = CarAt(0);
    Car& rival = CarAt(1);
    host.started = true;
    Reach(rival, Road(4));
    EXPECT_EQ(rival.CurrentRank, 0);
    EXPECT_EQ(player.CurrentRank, 1);
    host.started = false;
    // Segment 5 is beyond the rival's 4 and would put the player first if ranking went on.
    Reach(player, Road(5));
    EXPECT_EQ(player.CurrentRank, 1) << "nothing is ranked once the race is over";
}

TEST_F(RacingManagerTest, TheModeSwitchKeepsTheChoiceAndRebuildsTheField) {
    Level().ai = {1};
    Level().npc = {};
    RefreshRaceAndWait();
    EXPECT_TRUE(racing->IsMultiplayer()) << "against computer drivers until the player chooses otherwise";
    ASSERT_EQ(factory->carList.size(), 2u);
    Car* oldPlayer = factory->PlayerCar();

    racing->SetIsMultiplayer(false);
    // The default of -1 tells a missing entry from a stored false, which reads as 0.
    EXPECT_EQ(sandbox_.Store().GetInt(RacingManager::MultiplayerConfigKey, -1), 0);
    EXPECT_FALSE(racing->IsMultiplayer());
    world.RunFrames(60);
    ASSERT_EQ(factory->carList.size(), 1u) << "racing alone: the player's car only";
    // The rebuilt field may use the same car again. If it took another, the old one must be back
    // in the pool.
    EXPECT_TRUE(oldPlayer == factory->PlayerCar() || !oldPlayer->IsInUse());

    racing->SetIsMultiplayer(true);
    EXPECT_EQ(sandbox_.Store().GetInt(RacingManager::MultiplayerConfigKey, -1), 1);
    EXPECT_TRUE(racing->IsMultiplayer());
    ASSERT_TRUE(world.RunUntil([&] { return factory->carList.size() == 2; }, 600)) << "the computer driver is back";
}

}  // namespace
}  // namespace race_test
