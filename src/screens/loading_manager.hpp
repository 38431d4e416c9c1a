#pragma once
// The start-up manager, once per game scene. At creation it asks for 60
// frames a second, keeps the screen from dimming or sleeping, and stops
// touches from also moving the mouse.
//
// The game is one scene, put together by the app: the car yard, the race
// behind it and the screens are all built at start and shown in turn, so
// there are no scenes to load or unload, no initial or permanent scene list,
// and no asynchronous load to wait for. What remains of the loading
// manager's role is the device set-up above and, in CarLoadingManager,
// knowing whether the game has just been started.

#include "foundation/scene_singleton.hpp"

class LoadingManager : public Quorvane::SceneSingleton<LoadingManager> {
public:
    static constexpr int kFramesPerSecond = 60;

    void Awake() override;
};
