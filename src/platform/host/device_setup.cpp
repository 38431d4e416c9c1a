/*
 * Passes two device settings straight to SDL and keeps no state.
 */
#include "platform/host/device_setup.hpp"

#include <SDL.h>

namespace rt {

void KeepScreenAwake() { SDL_DisableScreenSaver(); }

void StopTouchesMovingTheMouse() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }

}  // namespace rt
