/*
 * The base Awake runs first because it settles which instance is kept; only that one goes on to
 * apply the device settings.
 */
#include "screens/loading_manager.hpp"

#include "platform/core/world.hpp"
#include "platform/host/device_setup.hpp"

void LoadingManager::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) return;  // a second one, already destroyed
    GetWorld().Time().SetTargetFrameRate(kFramesPerSecond);
    rt::KeepScreenAwake();
    rt::StopTouchesMovingTheMouse();
}
