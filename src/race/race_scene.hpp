#pragma once
// The race scene: everything a race against the computer drivers needs, put
// into a world in one go. The road creator, the race controller and the car
// factory; the pool rows of the road and the cars; the race's physics
// layers; the touch readings; the game flow with its settings, countdown,
// continue offer and end screen; the race camera that follows the player's
// car and shakes on a crash; the HUD. The game's own managers (the pool, the
// tables, the profile store, the ads with the desktop stand-in) join from
// the scene when it has them and are added when it has not.
//
// Nothing races yet: the race controller lays the selected level's road and
// field once the tables are in; a race starts with RacingManager::RefreshRace
// and GameManager::StartGame (see RaceStarter).

#include "screens/race_hud.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

class CarFactory;
class Camera2DFollow;
class ContinuePanel;
class EndRacePanel;
class GameManager;
class RacingManager;
class RoadCreator;

struct RaceScene {
    RoadCreator* roadCreator = nullptr;
    RacingManager* racingManager = nullptr;
    CarFactory* carFactory = nullptr;
    GameManager* gameManager = nullptr;
    Camera2DFollow* cameraFollow = nullptr;
    EndRacePanel* endRacePanel = nullptr;
    ContinuePanel* continuePanel = nullptr;
    RaceHud hud;
};

RaceScene BuildRaceScene(rt::World& world);
