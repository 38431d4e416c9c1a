/*
 * Pins the sine ease-in-out between rising, falling, zero-crossing and equal endpoints.
 */
#include "foundation/ease.hpp"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

TEST(Ease, InOutSineRunsFromStartToEndSlowAtBothEnds) {
    const struct {
        // At t = 0.25 the expected value is 10 × (1 − cos 45°) / 2 ≈ 1.46, below the linear 2.5.
        float start, end, t, value;
    } cases[] = {
        {0, 10, 0, 0},       {0, 10, 1, 10},       {0, 10, 0.5f, 5},     {0, 10, 0.25f, 1.4644661f},
        {0, 10, 0.75f, 8.535534f}, {10, 0, 0.25f, 8.535534f}, {-4, 4, 0.5f, 0}, {3, 3, 0.3f, 3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Ease::EaseInOutSine(c.start, c.end, c.t), c.value, 1e-5f) << c.start << " " << c.end << " " << c.t;
}

}  // namespace
}  // namespace Quorvane
