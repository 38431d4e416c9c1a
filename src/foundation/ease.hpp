#pragma once
// Easing curves for values tweened over time, between any two values; the
// curves themselves are the runtime's.

#include "platform/core/easing.hpp"

namespace Quorvane {

struct Ease {
    /// Slow at both ends, fastest half way: start at t = 0, end at t = 1 (t is clamped to [0, 1]).
    static float EaseInOutSine(float start, float end, float t) {
        return start + (end - start) * rt::EaseValue(rt::Ease::EaseInOutSine, t);
    }
};

}  // namespace Quorvane
