/*
 * Narrows the shared loading manager to this class and marks the fresh start during Init.
 */
#include "screens/car_loading_manager.hpp"

#include "platform/host/device_setup.hpp"

CarLoadingManager* CarLoadingManager::Instance() {
    return dynamic_cast<CarLoadingManager*>(LoadingManager::Instance());
}

void CarLoadingManager::Init() {
    rt::StopTouchesMovingTheMouse();
    IsInitialLoad = true;
}
