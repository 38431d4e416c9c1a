#pragma once
// The tyre-mark templates, one per `wheel` number of the car table (1 to
// kWheelKinds): plain dark marks on the early cars, double lines, wide
// rubber, and glowing lines on the last cars.

#include "platform/core/template.hpp"

inline constexpr int kWheelKinds = 4;

rt::Template WheelTrailTemplate(int wheel);
