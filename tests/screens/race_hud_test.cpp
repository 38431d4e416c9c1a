// The race HUD: the ranking list shows the cars in the order given, the
// progress bars measure the segments entered against the finish, and both
// panels hide between races. The best run: the high score it leaves, and the
// line across the road where it ended.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/base_user_data_manager.hpp"
#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_templates.hpp"
#include "race/race_layers.hpp"
#include "race/race_pool_rows.hpp"
#include "support/race_test_world.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "road/road_types.hpp"
#include "road/segment_templates.hpp"
#include "screens/best_run.hpp"
#include "screens/high_score_line.hpp"
#include "screens/level_panel_handler.hpp"
#include "screens/race_hud.hpp"
#include "screens/race_progress.hpp"
#include "screens/racing_panel_handler.hpp"
#include "screens/ranking_indicator_handler.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// Runs the race HUD and the best-run marker over a road laid from a made-up level, with cars taken
// from the object pool. A car gets its place by being handed a segment's enter collider;
// UpdateRanks and UpdateProgress then turn that segment into rows and bar fills, using the
// fractions of RaceProgress held at zero from below. The best-run tests reuse the same road:
// KeepRun turns a fraction into a score in the profile, BestRunRoadIndex turns the score back into
// a segment, and the line is laid there.
constexpr int kFinishIndex = 27;
// Road beyond the finish, so that a car can be put on segments 28 to 30.
constexpr int kSegmentsPastFinish = 3;

struct ProgressCase {
    const char* name;
    int roadIndex;
    int finishRoadCount;
    float progress;
};

class RaceProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(RaceProgressTest, MeasuresTheSegmentsBetweenTheGridAndTheFinish) {
    const ProgressCase& c = GetParam();
    EXPECT_NEAR(RaceProgress(c.roadIndex, c.finishRoadCount), c.progress, 1e-5f);
}

// The grid is segment 2, so a finish at 27 leaves 25 steps: segment 15 is 13 / 25 = 0.52, and
// segment 0 is -2 / 25 = -0.08. The top is held at 1 but the bottom is not held at 0. A finish of
// 0 has to be caught on its own, as the same sum would give 3 / -2 for segment 5.
INSTANTIATE_TEST_SUITE_P(Cases, RaceProgressTest,
                         ::testing::Values(ProgressCase{"OnTheGrid", 2, 27, 0},
                                           ProgressCase{"HalfWay", 15, 27, 0.52f},
                                           ProgressCase{"OnTheFinish", 27, 27, 1},
                                           ProgressCase{"PastTheFinishStaysFull", 30, 27, 1},
                                           ProgressCase{"BeforeTheGridGoesBelowZero", 0, 27, -0.08f},
                                           ProgressCase{"NoRoadYetShowsNothing", 5, 0, 0}),
                         race_test::CaseName<ProgressCase>);

// A laid road whose finish is segment 27, a profile, the HUD, and cars put
// on chosen segments as a segment's gate would put them.
class RaceHudTest : public ::testing::Test {
protected:
    // Sets the pool's rows before the first frame runs, waits for the tables, then lays the road
    // and builds the HUD over it. A test body therefore starts with all 31 segments active and
    // both panels built.
    RaceHudTest() {
        RaceHost::Install(host_);
        InstallRaceLayers(world);
        auto& pooler = world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        pooler.ItemsToPool = RoadPoolRows();
        for (auto& row : CarPoolRows()) pooler.ItemsToPool.push_back(std::move(row));
        data_ = &world.CreateObject("DataManager").AddComponent<DataManager>();
        profile = &world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
        road = &world.CreateObject("Roads").AddComponent<RoadCreator>();
        EXPECT_TRUE(world.RunUntil([this] { return data_->init(); }, 600)) << "the packed tables load";
        road->GenerateRoads(RoadWithFinishAt(kFinishIndex));
        hud = BuildRaceHud(world, *road);
    }
    // The body runs before any member is destroyed, so the host is withdrawn while both it and the
    // world still exist.
    ~RaceHudTest() override { RaceHost::Withdraw(host_); }
    // Runs before the destructor, so this check covers what was logged up to the end of the test
    // body, with the world still alive.
    void TearDown() override { errors_.Check(); }

    static data::Level RoadWithFinishAt(int finishIndex) {
        data::Level level;
        level.id = 1;
        level.scale = 1;
        // This many straights fill segments 0 to finishIndex - 1, so the finish piece lands
        // exactly on finishIndex. For 27 that is straights 0..26, the finish at 27 and straights
        // 28..30.
        level.roadArr.assign(static_cast<std::size_t>(finishIndex), static_cast<int>(RoadTypes::Straight));
        level.roadArr.push_back(static_cast<int>(RoadTypes::Finish));
        level.roadArr.insert(level.roadArr.end(), kSegmentsPastFinish, static_cast<int>(RoadTypes::Straight));
        return level;
    }

    /// A pooled car wearing car `carId`'s picture, last seen entering segment `roadIndex`.
    Car& CarOn(int roadIndex, bool player = false, int carId = 1) {
        // Cars are not given back during a test, so cars_.size() is the number borrowed. Once one
        // family's pool is used up the next cars come from the other, which lets a field be larger
        // than a single pool.
        const CarTypes family = cars_.size() < kPooledCarsPerFamily ? CarTypes::NormalCar : CarTypes::LightningCar;
        auto* copy = Quorvane::ObjectPooler::Instance()->GetPooledObject(CarTemplate(family).name);
        Car& car = *copy->GetObject().GetComponent<Car>();
        car.SetDriver(std::make_unique<race_test::ScriptedDriver>(player));
        CarSetup setup;
        setup.Type = family;
        setup.Id = carId;
        setup.skinId = carId;
        car.ChangeSelectedCar(setup);
        // Calls the handler directly with the segment's own collider, so the car counts as having
        // entered it without moving or any physics step. An index beyond the road throws.
        car.OnTriggerEnter2D(*road->ActiveRoads().at(static_cast<std::size_t>(roadIndex))->enterCollider);
        cars_.push_back(&car);
        return car;
    }
    /// `count` cars, car i (from 1) wearing picture i and placed further back the later it comes.
    std::vector<Car*> Field(int count) {
        // With a finish at 27, the cars stand on 27, 26, 25 and so on, and only the first is the
        // player. The pictures differ, so a row's icon tells which car it shows. The result is all
        // cars taken so far, so a car made earlier with CarOn would be in it too.
        for (int i = 0; i < count; ++i) CarOn(kFinishIndex - i, i == 0, i + 1);
        return cars_;
    }

    RankingIndicatorHandler& Row(int index) const {
        return *hud.racingBar->indicatorHandlers.at(static_cast<std::size_t>(index));
    }
    static bool Shown(const RankingIndicatorHandler& row) { return row.GetObject().ActiveSelf(); }

    // Declared first, so it is listening before the world is built and still there when the world
    // is destroyed. The sandbox also comes before the world, so that the profile uses its folder
    // from the start, and the host outlives the cars in the world.
    rt::testing::FailOnLoggedErrors errors_;
    rt::testing::ScopedSandbox sandbox_{"race_hud"};
    race_test::RecordingHost host_;
    rt::World world;
    DataManager* data_ = nullptr;
    CarUserDataManager* profile = nullptr;
    RoadCreator* road = nullptr;
    RaceHud hud;
    std::vector<Car*> cars_;
};

TEST_F(RaceHudTest, BuildsEightRowsAndBothPanelsStartHidden) {
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud.racingBar->indicatorHandlers.size(), 8u);
    EXPECT_FALSE(hud.racingBar->GetObject().ActiveSelf());
    EXPECT_FALSE(hud.levelBar->GetObject().ActiveSelf());
}

TEST_F(RaceHudTest, RacingPanelShowsOnInitializeAndHidesAtTheFinish) {
    Car& player = CarOn(2, true);
    hud.racingBar->Initialize(player);
    EXPECT_TRUE(hud.racingBar->GetObject().ActiveInHierarchy());
    hud.racingBar->HideRacingPanel();
    EXPECT_FALSE(hud.racingBar->GetObject().ActiveSelf());
}

TEST_F(RaceHudTest, FiveCarsFillTheTopFiveRowsInOrderWithPodiumColours) {
    // Three rows take the podium colour and two the normal one, so both sides of that limit are
    // covered, as is the limit between filled and empty rows.
    const std::vector<Car*> field = Field(5);
    hud.racingBar->UpdateRanks(field);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const RankingIndicatorHandler& row = Row(i);
        ASSERT_EQ(Shown(row), i < 5);
        // An empty row only has to be hidden; what its text and icon hold does not matter.
        if (i >= 5) continue;
        EXPECT_EQ(row.rankingText->GetText(), std::to_string(i + 1));
        EXPECT_EQ(row.rankingText->GetColor(), i < 3 ? hud.racingBar->top3RankColor : hud.racingBar->normalColor);
        EXPECT_EQ(row.carIcon->GetSprite(), field[static_cast<std::size_t>(i)]->CarSprite());
    }
}

TEST_F(RaceHudTest, TenCarsShowOnlyTheFirstEight) {
    // Two cars more than there are rows: the extra ones must be passed over without disturbing the
    // eight shown.
    const std::vector<Car*> field = Field(10);
    hud.racingBar->UpdateRanks(field);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_TRUE(Shown(Row(i)));
        EXPECT_EQ(Row(i).carIcon->GetSprite(), field[static_cast<std::size_t>(i)]->CarSprite());
    }
    EXPECT_EQ(Row(7).rankingText->GetText(), "8");
}

TEST_F(RaceHudTest, ARowFollowsTheRankingAsItChanges) {
    std::vector<Car*> field = Field(3);
    hud.racingBar->UpdateRanks(field);
    // The front and last cars change places while the middle one stays, so rows 0 and 2 must be
    // redrawn from the new order.
    std::swap(field[0], field[2]);
    hud.racingBar->UpdateRanks(field);
    EXPECT_EQ(Row(0).carIcon->GetSprite(), field[0]->CarSprite());
    EXPECT_EQ(Row(2).carIcon->GetSprite(), field[2]->CarSprite());
    field.pop_back();
    hud.racingBar->UpdateRanks(field);
    EXPECT_FALSE(Shown(Row(2))) << "a row no car fills any more hides";
}

TEST_F(RaceHudTest, AnAbsentCarLeavesItsRowAsItWas) {
    std::vector<Car*> field = Field(2);
    hud.racingBar->UpdateRanks(field);
    const rt::SpriteRef shownBefore = Row(1).carIcon->GetSprite();
    // A null entry is skipped: its row is neither hidden nor redrawn. This differs from a shorter
    // list, where the rows left over hide.
    field[1] = nullptr;
    hud.racingBar->UpdateRanks(field);
    EXPECT_TRUE(Shown(Row(1)));
    EXPECT_EQ(Row(1).carIcon->GetSprite(), shownBefore);
}

TEST_F(RaceHudTest, ThePlayersRowAndBarHaveTheirOwnColours) {
    Car& rival = CarOn(20);
    Car& player = CarOn(10, true);
    hud.racingBar->UpdateRanks({&rival, &player});
    EXPECT_EQ(Row(0).progressImage->GetColor(), hud.racingBar->progressColor);
    EXPECT_EQ(Row(1).progressImage->GetColor(), hud.racingBar->playerProgressColor);
    EXPECT_EQ(Row(0).backing->GetColor(), hud.racingBar->rowColor);
    EXPECT_EQ(Row(1).backing->GetColor(), hud.racingBar->playerRowColor);
    // The rival is still ten segments ahead on the road, yet the player takes the first row: rows
    // follow the order of the list and do not sort by distance.
    hud.racingBar->UpdateRanks({&player, &rival});
    EXPECT_EQ(Row(0).backing->GetColor(), hud.racingBar->playerRowColor) << "the highlight follows the player";
    EXPECT_EQ(Row(1).backing->GetColor(), hud.racingBar->rowColor);
}

struct BarCase {
    const char* name;
    int roadIndex;
    float fill;
};

class RaceHudBarTest : public RaceHudTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(RaceHudBarTest, BothBarsMeasureTheLastSegmentEnteredAgainstTheFinish) {
    Car& car = CarOn(GetParam().roadIndex, true);
    // The rows and the level bar are fed by separate calls, and both have to arrive at the same
    // fill for the same segment.
    hud.racingBar->UpdateRanks({&car});
    EXPECT_NEAR(Row(0).progressImage->FillAmount(), GetParam().fill, 1e-5f);
    // UpdateProgress both returns the fraction and sets the bar, so the returned value and the
    // image are checked apart.
    EXPECT_NEAR(hud.levelBar->UpdateProgress(car), GetParam().fill, 1e-5f);
    EXPECT_NEAR(hud.levelBar->progressImage->FillAmount(), GetParam().fill, 1e-5f);
}

// Segment 0 measures -0.08, but a bar cannot be less than empty and shows 0. Segment 29 lies past
// the finish and stays full.
INSTANTIATE_TEST_SUITE_P(Segments, RaceHudBarTest,
                         ::testing::Values(BarCase{"BeforeTheGridIsEmpty", 0, 0}, BarCase{"OnTheGrid", 2, 0},
                                           BarCase{"Segment15", 15, 0.52f}, BarCase{"OnTheFinish", 27, 1},
                                           BarCase{"PastTheFinish", 29, 1}),
                         race_test::CaseName<BarCase>);

TEST_F(RaceHudTest, LevelBarShowsTheSelectedLevelAndTheNextEmpty) {
    profile->SetSelectedLevelId(7);
    // Stands for the fill left by an earlier race, which Initialize has to clear; from an
    // untouched bar the zero below would prove little.
    hud.levelBar->progressImage->SetFillAmount(0.6f);
    hud.levelBar->Initialize();
    EXPECT_TRUE(hud.levelBar->GetObject().ActiveInHierarchy());
    EXPECT_EQ(hud.levelBar->startText->GetText(), "7");
    EXPECT_EQ(hud.levelBar->endText->GetText(), "8");
    EXPECT_EQ(hud.levelBar->progressImage->FillAmount(), 0);
    hud.levelBar->HideLevelPanel();
    EXPECT_FALSE(hud.levelBar->GetObject().ActiveSelf());
}

struct ScoreCase {
    const char* name;
    int level;
    float highScore;
    std::optional<float> progress;
};

class BestRunScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(BestRunScoreTest, TheHighScoreTellsHowFarAlongTheLevelTheBestRunGot) {
    const ScoreCase& c = GetParam();
    const std::optional<float> progress = BestRunProgressOn(c.level, c.highScore, 100);
    // Stops the test when just one side has a value, so that the expected value can be read below
    // without a check of its own.
    ASSERT_EQ(progress.has_value(), c.progress.has_value());
    if (progress) {
        EXPECT_NEAR(*progress, *c.progress, 1e-4f);
    }
}

// At 100 points a level, level 7 covers the scores from 600 to 700. A score of 650 is (650 - 600)
// / 100 = 0.5 of the way, and 2301 on level 24 is (2301 - 2300) / 100 = 0.01. Both ends are left
// out: 600 is the grid and 700 the finish, and neither leaves a place to mark. Scores that are not
// finite or are negative give no progress either.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestRunScoreTest,
    ::testing::Values(ScoreCase{"HalfWayAlongLevel7", 7, 650, 0.5f}, ScoreCase{"JustPastTheGridOfLevel24", 24, 2301, 0.01f},
                      ScoreCase{"OnTheGridMarksNothing", 7, 600, std::nullopt},
                      ScoreCase{"FinishedMarksNothing", 7, 700, std::nullopt},
                      ScoreCase{"EndedOnAnEarlierLevel", 7, 550, std::nullopt},
                      ScoreCase{"EndedOnALaterLevel", 7, 1250, std::nullopt},
                      ScoreCase{"NoScoreYet", 1, 0, std::nullopt},
                      ScoreCase{"NotANumber", 7, std::numeric_limits<float>::quiet_NaN(), std::nullopt},
                      ScoreCase{"Infinite", 7, std::numeric_limits<float>::infinity(), std::nullopt},
                      ScoreCase{"Negative", 1, -50, std::nullopt}),
    race_test::CaseName<ScoreCase>);

// Finishing level 7 and standing on the grid of level 8 give the same 700, so a score on such a
// boundary cannot tell the two apart.
TEST(BestRunScore, ALevelFinishedIsWorthItsFullPoints) {
    EXPECT_FLOAT_EQ(RunScore(7, 1, 100), 700);
    EXPECT_FLOAT_EQ(RunScore(8, 0, 100), 700) << "the next level's grid";
    EXPECT_FLOAT_EQ(RunScore(1, 0.25f, 100), 25);
}

// The runs of the selected level kept in the profile, and the marker on its road.
class BestRunTest : public RaceHudTest {
protected:
    BestRunTest() { profile->SetSelectedLevelId(kLevel); }

    static constexpr int kLevel = 24;
    // Built after the base fixture has laid the road but before the constructor body selects the
    // level, so the line has to look up the selection when it is shown.
    HighScoreLine& line = BuildHighScoreLine(world);
};

TEST_F(BestRunTest, EverySegmentARunEndsOnComesBackAsTheBestRunsEnd) {
    // The segment goes through float arithmetic and back: 12 is 10 / 25 = 0.4 of the level, is
    // added to the points of the 23 levels before it, and must return as 12 rather than 11. The
    // loop starts at 3 because 2 is the grid, and it has to climb, since a shorter run would not
    // replace the best.
    for (int segment = 3; segment < kFinishIndex; ++segment) {
        KeepRun(RaceProgress(segment, kFinishIndex));
        EXPECT_EQ(BestRunRoadIndex(kFinishIndex), segment);
    }
    KeepRun(1);
    EXPECT_EQ(BestRunRoadIndex(kFinishIndex), std::nullopt) << "a finished level marks nothing";
}

TEST_F(BestRunTest, AShorterRunLeavesTheBestAsItWas) {
    KeepRun(RaceProgress(20, kFinishIndex));
    KeepRun(RaceProgress(6, kFinishIndex));
    EXPECT_EQ(BestRunRoadIndex(kFinishIndex), 20);
    // Reads the saved value through the sandbox's store, so it shows that the best score was
    // written out and not merely held by the profile.
    EXPECT_EQ(sandbox_.Store().GetFloat(BaseUserDataManager::HighScoreKey), profile->HighScore()) << "kept on disk";
}

TEST_F(BestRunTest, TheLineLiesAcrossTheStartOfTheBestRunsFurthestSegmentOnItsLevel) {
    KeepRun(RaceProgress(12, kFinishIndex));
    RoadObject& segment = *road->ActiveRoads().at(12);
    line.ShowBestRun(*road);
    ASSERT_TRUE(line.GetObject().ActiveSelf());
    // The line takes the segment's rotation, layer and sorting layer as well as its place, so it
    // lies on the same road level as the segment and turns with it.
    EXPECT_EQ(line.GetObject().Position(), segment.GetObject().Position());
    EXPECT_EQ(line.GetObject().Rotation(), segment.GetObject().Rotation());
    EXPECT_EQ(line.GetObject().Layer(), segment.GetObject().Layer());
    EXPECT_EQ(line.line->SortingLayerName(), segment.GetSortingLayerName());
}

TEST_F(BestRunTest, WithoutABestRunOnTheLevelTheLineHides) {
    // Half of level 23 scores less than the grid of level 24, so this best run has no place on the
    // selected road. The KeepRun below scores higher and replaces it.
    profile->AddNewScore(RunScore(kLevel - 1, 0.5f, profile->PointPerLevel));
    line.ShowBestRun(*road);
    EXPECT_FALSE(line.GetObject().ActiveSelf()) << "the best run ended on an earlier level";
    KeepRun(RaceProgress(12, kFinishIndex));
    line.ShowBestRun(*road);
    ASSERT_TRUE(line.GetObject().ActiveSelf());
    // The stored score has not changed. On level 25 it falls below the grid, so showing the line
    // again must hide it.
    profile->SetSelectedLevelId(kLevel + 1);
    line.ShowBestRun(*road);
    EXPECT_FALSE(line.GetObject().ActiveSelf()) << "nor on the level after";
}

// Cars driven over the line as the physics sees them, on the line's road level.
TEST_F(BestRunTest, OnlyThePlayersCarCrossingTheLineMakesItPop) {
    KeepRun(RaceProgress(12, kFinishIndex));
    line.ShowBestRun(*road);
    rt::Object& marker = *line.highscoreMarker;
    Car& rival = CarOn(11);
    rival.GetObject().SetPosition(line.GetObject().Position());
    // Placing the car is not enough by itself: frames have to run before the physics can report it
    // on the line.
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(marker.LocalScale().x, 1.0f) << "a computer car crossing";
    Car& player = CarOn(11, true);
    // Placed one unit beside the spot the rival was given, so the two do not start inside each
    // other; the player need not cross at the line's centre.
    player.GetObject().SetPosition(line.GetObject().Position() + rt::Vec3{1, 0, 0});
    world.RunFrames(2);
    EXPECT_GT(marker.LocalScale().x, 1.0f);
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(marker.LocalScale().x, 1.0f) << "and settles back";
}

}  // namespace
