#pragma once
// Easing curves for values tweened over time.

#include "platform/core/math.hpp"

#include <cmath>

namespace Quorvane {

struct Ease {
    /// Slow at both ends, fastest half way: start at t = 0, end at t = 1.
    static float EaseInOutSine(float start, float end, float t) {
        return start - (end - start) / 2 * (std::cos(rt::kPi * t) - 1);
    }
};

}  // namespace Quorvane
