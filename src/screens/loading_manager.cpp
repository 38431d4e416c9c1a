#include "screens/loading_manager.hpp"

#include "platform/core/world.hpp"
#include "platform/host/device_setup.hpp"

void LoadingManager::Awake() {
    SceneSingleton::Awake();
    GetWorld().Time().SetTargetFrameRate(kFramesPerSecond);
    rt::KeepScreenAwake();
    rt::StopTouchesMovingTheMouse();
}
