#pragma once
// The race scene: everything a race against the computer drivers needs, put
// into a world in one go. The road creator, the race controller and the car
// factory; the pool rows of the road and the cars; the race's physics
// layers; the touch readings; the game flow with its settings, countdown,
// continue offer and end screen; the race camera that follows the player's
// car and shakes on a crash; the HUD; the first level's tutorial prompts; the
// line across the road where the player's best run on the level ended; the
// scenery themes, with the ground under the race camera. The game's own
// managers (the pool, the tables, the profile store, the ads with the
// desktop stand-in, the sound) join from the scene when it has them and are
// added when it has not.
//
// This is where the race and its screens meet: the game flow's and the car
// factory's signals show the screens, and the screens' signals answer the
// game flow.
//
// Nothing races yet: the race controller lays the selected level's road and
// field once the tables are in; a race starts with RacingManager::RefreshRace
// and GameManager::StartGame (see RaceStarter, added by AddRaceControls).

#include <optional>

#include "platform/core/ref.hpp"
#include "screens/race_hud.hpp"

namespace rt {
class Camera;
class World;
}  // namespace rt

class CarFactory;
class Camera2DFollow;
class ContinuePanel;
class EndRacePanel;
class GameManager;
class RaceAutopilot;
class RaceRecorder;
class RaceStarter;
class RacingManager;
class RoadCreator;

struct RaceScene {
    rt::Ref<RoadCreator> roadCreator;
    rt::Ref<RacingManager> racingManager;
    rt::Ref<CarFactory> carFactory;
    rt::Ref<GameManager> gameManager;
    rt::Ref<Camera2DFollow> cameraFollow;
    /// The camera over the road, under the follower's rig.
    rt::Ref<rt::Camera> raceCamera;
    rt::Ref<EndRacePanel> endRacePanel;
    rt::Ref<ContinuePanel> continuePanel;
    RaceHud hud;
};

RaceScene BuildRaceScene(rt::World& world);

struct RaceControlSettings {
    int level = 1;
    /// None: the car the profile has selected.
    std::optional<int> carId;
    /// A perfect player drives, and takes every continue offered.
    bool autopilot = false;
};

/// What starts and watches one race of a race scene, on an object of its own.
struct RaceControls {
    rt::Ref<RaceStarter> starter;
    /// Missing unless the settings ask for it.
    rt::Ref<RaceAutopilot> autopilot;
    rt::Ref<RaceRecorder> recorder;
};

/// A perfect player for every race of the scene, on `object`; it takes every
/// continue offered when there is an offer to take, and with an end screen
/// it takes the normal claim, which goes home.
RaceAutopilot& AddRaceAutopilot(rt::Object& object, const ContinuePanel* continueOffer,
                                const EndRacePanel* endScreen = nullptr);

/// Starts the level as soon as the tables are in, as the car yard's start button will.
RaceControls AddRaceControls(rt::World& world, const RaceScene& scene, const RaceControlSettings& settings);
