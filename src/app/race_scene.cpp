#include "app/race_scene.hpp"

#include <vector>

#include "app/race_scene_parts.hpp"
#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/services/desktop/desktop_ad_service.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/car_starting_point.hpp"
#include "race/game_manager.hpp"
#include "race/game_settings.hpp"
#include "race/input_manager.hpp"
#include "race/race_autopilot.hpp"
#include "race/race_camera_framing.hpp"
#include "race/race_layers.hpp"
#include "race/race_recorder.hpp"
#include "race/race_starter.hpp"
#include "race/racing_manager.hpp"
#include "race/shake.hpp"
#include "race/tutorial.hpp"
#include "road/car_scene_manager.hpp"
#include "road/ground_backdrop.hpp"
#include "road/road_creator.hpp"
#include "screens/best_run.hpp"
#include "screens/continue_panel.hpp"
#include "screens/countdown_display.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/race_completed_panel_handler.hpp"
#include "screens/race_failed_panel_handler.hpp"
#include "screens/game_panel.hpp"
#include "screens/high_score_line.hpp"
#include "screens/level_panel_handler.hpp"
#include "screens/racing_panel_handler.hpp"
#include "screens/ruby_flights.hpp"
#include "services/ad_manager.hpp"

namespace {

using scene_parts::FindOrCreate;

// Without the app's ad wiring, the continue offer plays the desktop stand-in's videos.
void EnsureAds(rt::World& world) {
    if (world.FindObjectOfType<AdManager>(true)) return;
    auto* ads = world.GetSystem<rt::DesktopAdService>();
    AdManager::SetService(ads ? ads : &world.AddSystem<rt::DesktopAdService>());
    world.CreateObject("AdManager").AddComponent<AdManager>();
}

void EnsureGameManagers(rt::World& world) {
    scene_parts::AddRacePoolRows(world);
    FindOrCreate<DataManager>(world, "DataManager");
    FindOrCreate<CarUserDataManager>(world, "UserDataManager");
    EnsureAds(world);
    scene_parts::EnsureSoundManager(world);
    EnsureRubyFlights(world);
}

// The follower moves the rig after the framing has moved its target, so the
// framing's object comes first; the framing sizes the camera. The shake
// jitters the camera below the rig, whose local position nothing else sets.
RaceCameraFraming& RaceCamera(rt::World& world, RoadCreator& roads, Shake*& shake) {
    auto& framing = world.CreateObject("RaceCameraFraming").AddComponent<RaceCameraFraming>();
    rt::Object& rig = world.CreateObject("RaceCamera");
    rig.SetLocalPosition(CarFactory::kCameraLocalPosition);
    auto& follow = rig.AddComponent<Camera2DFollow>();
    rt::Object& lens = world.CreateObject("Camera", &rig);
    lens.SetTag("MainCamera");
    auto& camera = lens.AddComponent<rt::Camera>();
    camera.SetOrthographicSize(scene_parts::kRoadCameraHalfHeight);
    camera.SetBackgroundColor(scene_parts::kGrass);
    shake = &lens.AddComponent<Shake>();
    framing.follow = &follow;
    framing.lens = &camera;
    framing.road = &roads;
    framing.slowCarHalfHeight = scene_parts::kRoadCameraHalfHeight;
    return framing;
}

RacingManager& AddRacingManager(rt::World& world, RoadCreator& roads) {
    // Inactive until it knows its road creator, which it listens to as it wakes.
    rt::Object& object = world.CreateObject("RacingManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<RacingManager>();
    manager.roadCreator = &roads;
    object.SetActive(true);
    return manager;
}

CarFactory& AddCarFactory(rt::World& world, rt::Object& startingPoint, RaceCameraFraming& framing) {
    auto& factory = world.CreateObject("CarFactory").AddComponent<CarFactory>();
    factory.carsParent = &world.CreateObject("Cars");
    factory.carStartingPoint = &startingPoint;
    factory.camera2DFollow = framing.follow;
    factory.cameraFraming = &framing;
    return factory;
}

GameManager& AddGameManager(rt::World& world, const RaceScene& scene, Shake& shake) {
    auto& settings = world.CreateObject("GameSettings").AddComponent<GameSettings>();
    settings.ActiveMissionProgressBackground = rt::LoadSprite("sprites/rewards/progress_active.svg");
    settings.NonActiveMissionProgressBackground = rt::LoadSprite("sprites/rewards/progress_inactive.svg");
    auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
    game.GameSettings = &settings;
    game.raceCameraTrans = &scene.cameraFollow->GetObject();
    game.shake = &shake;
    game.gamePanel = scene.hud.root;
    game.countDown = &BuildCountdownDisplay(world).GetObject();
    game.Tutorial = BuildTutorial(world);
    return game;
}

// The ranking list and the progress bar follow the field; the progress the
// bar shows is the progress the failed race pays for.
void ShowFieldOnHud(CarFactory& cars, const RaceHud& hud) {
    if (RacingPanelHandler* ranking = hud.racingBar.Get()) {
        cars.OnRankingStarted.Add(*ranking, [ranking](Car& player) { ranking->Initialize(player); });
        cars.OnRankingChanged.Add(*ranking,
                                  [ranking](const std::vector<Car*>& field, Car*) { ranking->UpdateRanks(field); });
        cars.OnRankingEnded.Add(*ranking, [ranking] { ranking->HideRacingPanel(); });
    }
    if (LevelPanelHandler* progress = hud.levelBar.Get()) {
        cars.OnFieldGeneration.Add(*progress, [progress] { progress->Initialize(); });
        // The signal is the factory's own, so the factory lives while it runs.
        cars.OnRankingChanged.Add(*progress, [progress, &cars](const std::vector<Car*>&, Car* player) {
            if (player) cars.playerCarProgress = progress->UpdateProgress(*player);
        });
        cars.OnRankingEnded.Add(*progress, [progress] { progress->HideLevelPanel(); });
    }
}

// Every race that ends keeps how far the player got; the races after it mark
// where the best run ended. The progress is the one the HUD's bar reported.
void MarkBestRun(rt::World& world, CarFactory& cars, const RoadCreator& roads) {
    HighScoreLine& line = BuildHighScoreLine(world);
    cars.OnFieldGeneration.Add(line, [&line, road = rt::Ref<const RoadCreator>(&roads)] {
        if (road) line.ShowBestRun(*road);
    });
    // The signal is the factory's own, so the factory lives while it runs.
    cars.OnRankingEnded.Add(line, [&cars] { KeepRun(cars.playerCarProgress); });
}

// The closing screens show when the game flow chooses them; the continue
// offer answers it, and the result screens take the player home themselves.
void ConnectClosingScreens(GameManager& game, EndRacePanel* end, ContinuePanel* offer) {
    if (end) {
        game.OnShowEndScreen.Add(*end, [end](bool completed, const std::vector<rt::Ref<Car>>&) {
            end->ShowEndRace(completed);
        });
    }
    if (offer) {
        game.OnOfferContinue.Add(*offer, [offer] { offer->Show(); });
        offer->OnContinue.Add(game, [&game] { game.RestartGame(); });
        offer->OnDecline.Add(game, [&game] { game.EndRace(true); });
    }
}

// The level's scenery theme dresses the road and the ground under the race camera.
void AddScenery(rt::World& world, rt::Camera& lens) {
    auto& scenery = world.CreateObject("CarSceneManager").AddComponent<CarSceneManager>();
    scenery.LoadGameThemes();
    scenery.bg = AddGroundBackdrop(lens).picture;
}

}  // namespace

RaceScene BuildRaceScene(rt::World& world) {
    InstallRaceLayers(world);
    EnsureGameManagers(world);
    FindOrCreate<InputManager>(world, "InputManager");

    RaceScene scene;
    RoadCreator& roads = world.CreateObject("RoadCreator").AddComponent<RoadCreator>();
    scene.roadCreator = &roads;
    rt::Object& startingPoint = CreateCarStartingPoint(world, roads);
    Shake* shake = nullptr;
    RaceCameraFraming& framing = RaceCamera(world, roads, shake);
    scene.cameraFollow = framing.follow;
    scene.raceCamera = framing.lens;
    AddScenery(world, *framing.lens);
    scene.hud = BuildRaceHud(world, roads);
    if (scene.hud) {
        scene.hud.root->AddComponent<GamePanel>();
        scene.hud.root->SetActive(false);
    }
    EndRacePanel* end = BuildEndRacePanel(world);
    ContinuePanel* offer = BuildContinuePanel(world);
    scene.endRacePanel = end;
    scene.continuePanel = offer;
    scene.racingManager = &AddRacingManager(world, roads);
    CarFactory& cars = AddCarFactory(world, startingPoint, framing);
    scene.carFactory = &cars;
    ShowFieldOnHud(cars, scene.hud);
    MarkBestRun(world, cars, roads);
    GameManager& game = AddGameManager(world, scene, *shake);
    scene.gameManager = &game;
    ConnectClosingScreens(game, end, offer);
    return scene;
}

RaceAutopilot& AddRaceAutopilot(rt::Object& object, const ContinuePanel* continueOffer,
                                const EndRacePanel* endScreen) {
    auto& autopilot = object.AddComponent<RaceAutopilot>();
    if (continueOffer) autopilot.buttonsToPress.emplace_back(continueOffer->showAdButton);
    if (const RaceCompletedPanelHandler* completed = endScreen ? endScreen->raceCompletedPanel : nullptr) {
        autopilot.buttonsToPress.emplace_back(completed->rewardButton);
    }
    if (const RaceFailedPanelHandler* failed = endScreen ? endScreen->raceFailedPanel : nullptr) {
        autopilot.buttonsToPress.emplace_back(failed->rewardButton);
    }
    return autopilot;
}

RaceControls AddRaceControls(rt::World& world, const RaceScene& scene, const RaceControlSettings& settings) {
    rt::Object& object = world.CreateObject("RaceControls");
    RaceControls controls;
    auto& starter = object.AddComponent<RaceStarter>();
    starter.level = settings.level;
    starter.carId = settings.carId;
    controls.starter = &starter;
    if (settings.autopilot) controls.autopilot = &AddRaceAutopilot(object, scene.continuePanel.Get());
    controls.recorder = &object.AddComponent<RaceRecorder>();
    return controls;
}
