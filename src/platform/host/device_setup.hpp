#pragma once
// How the game asks the device to behave while it runs: the screen stays on
// (a race is played without touching anything but the screen, and nobody
// wants it dimming between turns), and fingers on the screen stay touches
// instead of also moving SDL's mouse. Both need SDL's video started (the app
// loop does that first); before it they change nothing.

namespace rt {

void KeepScreenAwake();
void StopTouchesMovingTheMouse();

}  // namespace rt
