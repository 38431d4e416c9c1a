/*
 * Assembles a race scene in one call and returns pointers to its main parts. Physics layers come
 * first, then the shared managers, reused when the world already has them; after that the road
 * creator, camera, HUD, panels, race controller, car factory and game flow are created and wired
 * together. The order matters, because later steps read pointers that earlier ones stored in the
 * scene record, and the start point must listen to the road creator before a road is laid.
 */
#include "race/race_scene.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/desktop/desktop_ad_service.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/game_settings.hpp"
#include "race/input_manager.hpp"
#include "race/race_layers.hpp"
#include "race/race_pool_rows.hpp"
#include "race/racing_manager.hpp"
#include "race/shake.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "road/segment_templates.hpp"
#include "screens/continue_panel.hpp"
#include "screens/countdown_display.hpp"
#include "screens/end_race_panel.hpp"
#include "services/ad_manager.hpp"

namespace {

constexpr float kCameraHalfHeight = 10;
constexpr rt::Color kGrass{0.33f, 0.55f, 0.33f, 1};

// The name serves only a newly created object; a component found is returned whatever its object
// is called.
template <class T>
T& FindOrCreate(rt::World& world, std::string name) {
    if (T* found = world.FindObjectOfType<T>(true)) return *found;
    return world.CreateObject(std::move(name)).template AddComponent<T>();
}

// Appends to the rows the pooler already holds without looking for duplicates, so a further call
// on the same pooler adds them again.
void AddPoolRows(rt::World& world) {
    auto& pooler = FindOrCreate<Quorvane::ObjectPooler>(world, "ObjectPooler");
    std::ranges::move(RoadPoolRows(), std::back_inserter(pooler.ItemsToPool));
    std::ranges::move(CarPoolRows(), std::back_inserter(pooler.ItemsToPool));
}

// Without the app's ad wiring, the continue offer plays the desktop stand-in's videos.
void EnsureAds(rt::World& world) {
    if (world.FindObjectOfType<AdManager>(true)) return;
    auto* ads = world.GetSystem<rt::DesktopAdService>();
    // Set before the AdManager component is created, so that a service is in place from its start.
    AdManager::SetService(ads ? ads : &world.AddSystem<rt::DesktopAdService>());
    world.CreateObject("AdManager").AddComponent<AdManager>();
}

void EnsureGameManagers(rt::World& world) {
    AddPoolRows(world);
    FindOrCreate<DataManager>(world, "DataManager");
    FindOrCreate<CarUserDataManager>(world, "UserDataManager");
    EnsureAds(world);
}

// The grid stands on the road creator's initial road, the third segment,
// wherever a level's road puts it.
rt::Object& StartingPointOn(RoadCreator& roads, rt::World& world) {
    // Returned unplaced: it takes its position and rotation when the start segment is created, and
    // again when a new road brings that segment. The callback holds a reference, so the object has
    // to outlive the subscription.
    rt::Object& point = world.CreateObject("CarStartingPoint");
    roads.OnRoadCreated.Add([&point](RoadObject& road) {
        if (road.RoadCount() != RacingManager::kStartRoadIndex) return;
        point.SetPosition(road.GetObject().Position());
        point.SetRotation(road.GetObject().Rotation());
    });
    return point;
}

// The follower moves the rig; the shake jitters the camera below it, whose
// local position nothing else sets.
Camera2DFollow& RaceCamera(rt::World& world, Shake*& shake) {
    rt::Object& rig = world.CreateObject("RaceCamera");
    rig.SetLocalPosition(CarFactory::kCameraLocalPosition);
    auto& follow = rig.AddComponent<Camera2DFollow>();
    rt::Object& lens = world.CreateObject("Camera", &rig);
    lens.SetTag("MainCamera");
    auto& camera = lens.AddComponent<rt::Camera>();
    camera.SetOrthographicSize(kCameraHalfHeight);
    camera.SetBackgroundColor(kGrass);
    // Handed back through the parameter because the shake sits on the child, not on the returned
    // follower's object.
    shake = &lens.AddComponent<Shake>();
    return follow;
}

RacingManager& AddRacingManager(rt::World& world, RoadCreator& roads) {
    // Inactive until it knows its road creator, which it listens to as it wakes.
    rt::Object& object = world.CreateObject("RacingManager");
    object.SetActive(false);
    // Were the object active here, the manager would wake with roadCreator still null and search
    // the world for one.
    auto& manager = object.AddComponent<RacingManager>();
    manager.roadCreator = &roads;
    object.SetActive(true);
    return manager;
}

CarFactory& AddCarFactory(rt::World& world, rt::Object& startingPoint, Camera2DFollow& follow, const RaceHud& hud) {
    auto& factory = world.CreateObject("CarFactory").AddComponent<CarFactory>();
    factory.carsParent = &world.CreateObject("Cars");
    factory.carStartingPoint = &startingPoint;
    factory.camera2DFollow = &follow;
    factory.racingBar = hud.racingBar;
    factory.levelBar = hud.levelBar;
    return factory;
}

// Reads the camera, HUD and both panels from the scene, so those fields must be filled before the
// call; cameraFollow is dereferenced unchecked.
GameManager& AddGameManager(rt::World& world, RaceScene& scene, Shake& shake) {
    auto& settings = world.CreateObject("GameSettings").AddComponent<GameSettings>();
    auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
    game.GameSettings = &settings;
    game.raceCameraTrans = &scene.cameraFollow->GetObject();
    game.shake = &shake;
    game.gamePanel = scene.hud.root;
    game.countDown = &BuildCountdownDisplay(world).GetObject();
    game.endRacePanel = scene.endRacePanel;
    game.continuePanel = scene.continuePanel;
    return game;
}

}  // namespace

RaceScene BuildRaceScene(rt::World& world) {
    InstallRaceLayers(world);
    EnsureGameManagers(world);
    FindOrCreate<InputManager>(world, "InputManager");

    RaceScene scene;
    scene.roadCreator = &world.CreateObject("RoadCreator").AddComponent<RoadCreator>();
    // Subscribes before the race controller is added, so the first road it lays already places the
    // grid.
    rt::Object& startingPoint = StartingPointOn(*scene.roadCreator, world);
    Shake* shake = nullptr;
    scene.cameraFollow = &RaceCamera(world, shake);
    scene.hud = BuildRaceHud(world, *scene.roadCreator);
    if (scene.hud) scene.hud.root->SetActive(false);
    scene.endRacePanel = &BuildEndRacePanel(world);
    scene.continuePanel = &BuildContinuePanel(world);
    scene.racingManager = &AddRacingManager(world, *scene.roadCreator);
    scene.carFactory = &AddCarFactory(world, startingPoint, *scene.cameraFollow, scene.hud);
    // Comes after RaceCamera, which fills shake; before that call the pointer is null.
    scene.gameManager = &AddGameManager(world, scene, *shake);
    return scene;
}
