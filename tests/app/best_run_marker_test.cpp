// The best run in the full race scene: a race that ends keeps how far the
// player got, and the next race of the level marks that place on its road.
#include <gtest/gtest.h>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "app/race_scene.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/high_score_line.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLevel = 2;

class BestRunMarkerTest : public ::testing::Test {
protected:
    BestRunMarkerTest() {
        world.Time().SetFixedDeltaTime(kFrame);
        world.SetHeadlessFrameSeconds(kFrame);
        scene = BuildRaceScene(world);
        const bool ready =
            world.RunUntil([this] { return DataManager::Instance()->init() && scene.carFactory->PlayerCar(); }, 600);
        EXPECT_TRUE(ready) << "the tables load and the field stands behind the yard";
        CarUserDataManager::Instance()->SetSelectedLevelId(kLevel);
        line = world.FindObjectOfType<HighScoreLine>(true);
    }
    void TearDown() override { errors.Check(); }

    /// The race from the grid, as the yard's start button gives it, until its end screen.
    void RaceToTheEnd() {
        scene.racingManager->RefreshRace();
        scene.gameManager->StartGame();
        ASSERT_TRUE(world.RunUntil([this] { return scene.endRacePanel->GetObject().ActiveSelf(); }, 60 * 60));
    }

    rt::testing::FailOnLoggedErrors errors;  // and quiet
    rt::testing::ScopedSandbox sandbox{"best-run"};
    rt::World world;
    RaceScene scene;
    HighScoreLine* line = nullptr;
};

TEST_F(BestRunMarkerTest, AWreckIsMarkedInTheNextRaceOfItsLevel) {
    ASSERT_NE(line, nullptr);
    // Nobody holds: the player's car drives straight into the first turn's wall.
    RaceToTheEnd();
    const Car& wreck = *scene.carFactory->PlayerCar();
    ASSERT_TRUE(wreck.IsDeath);
    const int wreckedOn = wreck.RacingStats().RoadIndex;
    EXPECT_FALSE(line->GetObject().ActiveSelf()) << "no best run on this level before this one";

    scene.racingManager->RefreshRace();
    world.RunFrames(1);
    ASSERT_TRUE(line->GetObject().ActiveSelf());
    const RoadObject& segment = *scene.roadCreator->ActiveRoads().at(static_cast<std::size_t>(wreckedOn));
    EXPECT_EQ(line->GetObject().Position(), segment.GetObject().Position());
}

}  // namespace
