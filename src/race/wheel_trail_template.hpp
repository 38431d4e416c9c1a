#pragma once
// The tyre-mark templates, one per `wheel` number of the car table (1 to
// kWheelKinds): plain dark rubber on the early cars, double ribbed lines, a
// wide block tread, and glowing neon lines on the last cars. Each repeats
// its tread texture (assets/sprites/trail/) along the road.

#include "platform/core/template.hpp"

inline constexpr int kWheelKinds = 4;

rt::Template WheelTrailTemplate(int wheel);
