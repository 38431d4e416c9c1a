#pragma once
// The full race scene, as the app builds it, on level 1 (one computer car
// against the player), with videos from a scripted ad service through the
// real ad manager and sound on the silent back end. Frames of exactly 1/64 s
// keep the clock free of rounding: a time of t seconds is reached at frame
// ceil(64 t).
//
// A suite derives from it, adds what its scene needs, then calls
// WaitForTheField() in its constructor.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "app/race_scene.hpp"
#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "screens/continue_panel.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/race_completed_panel_handler.hpp"
#include "screens/race_failed_panel_handler.hpp"
#include "services/ad_manager.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_ad_service.hpp"
#include "support/scoped_sandbox.hpp"

namespace rt::testing {

class RaceFlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;
    static constexpr int kFramesPerSecond = 64;
    static constexpr int kLevel = 1;

    static int FramesUntil(float seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond)); }

    explicit RaceFlowTest(const char* sandboxName) : sandbox{sandboxName} {
        AdManager::SetService(&ads);
        world.Time().SetFixedDeltaTime(kFrame);
        world.SetHeadlessFrameSeconds(kFrame);
        world.AddSystem<Audio>(AudioOutput::Silent);
        world.CreateObject("AdManager").AddComponent<AdManager>();
        scene = BuildRaceScene(world);
        game = scene.gameManager.Get();
    }
    ~RaceFlowTest() override { AdManager::SetService(nullptr); }
    void TearDown() override { errors.Check(); }

    /// The tables are in and the field stands behind the yard; level 1 is selected.
    void WaitForTheField() {
        const bool ready = world.RunUntil([this] { return Data().init() && scene.carFactory->PlayerCar(); }, 600);
        EXPECT_TRUE(ready) << "the tables load and the field stands behind the yard";
        Profile().SetSelectedLevelId(kLevel);
    }

    static DataManager& Data() { return *DataManager::Instance(); }
    static CarUserDataManager& Profile() { return *CarUserDataManager::Instance(); }
    Car& Player() const { return *scene.carFactory->PlayerCar(); }
    Car& ComputerCar() const { return *scene.carFactory->carList.at(1); }
    RoadObject& Finish() const {
        const RoadCreator& roads = *scene.roadCreator;
        return *roads.ActiveRoads().at(static_cast<std::size_t>(roads.FinishRoadCount()));
    }

    void VideoReady() {
        ads.RaiseVideoAvailability(true);
        world.RunFrames(1);
    }
    /// As the yard's start button does it.
    void StartGame() {
        scene.racingManager->RefreshRace();
        game->StartGame();
    }
    void StartRace() {
        StartGame();
        ASSERT_TRUE(world.RunUntil([this] { return game->IsStarted(); }, 5 * kFramesPerSecond));
    }
    bool ContinueShown() const { return scene.continuePanel->GetObject().ActiveSelf(); }
    bool EndScreenShown() const { return scene.endRacePanel->GetObject().ActiveSelf(); }
    RaceCompletedPanelHandler& CompletedScreen() const { return *scene.endRacePanel->raceCompletedPanel; }
    RaceFailedPanelHandler& FailedScreen() const { return *scene.endRacePanel->raceFailedPanel; }
    /// Waits for the end screen's fade-in: "Completed" or "Failed", whichever
    /// result screen then shows; empty for none.
    std::string ResultAfterTheFade() {
        world.RunFrames(FramesUntil(EndRacePanel::kFadeInSeconds) + 1);
        if (CompletedScreen().GetObject().ActiveInHierarchy()) return "Completed";
        if (FailedScreen().GetObject().ActiveInHierarchy()) return "Failed";
        return {};
    }

    FailOnLoggedErrors errors;  // and quiet
    ScopedSandbox sandbox;      // where the profile and settings are saved
    FakeAdService ads;          // outlives the world, as the app's service does
    World world;
    RaceScene scene;
    GameManager* game = nullptr;
};

}  // namespace rt::testing
