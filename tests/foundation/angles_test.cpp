/*
 * Checks how directions and angles become degrees, each test running a table of inputs through one
 * function. The two direction functions cut the circle in different places: straight down is 270
 * for DirectionToDegree and -90 for AngleBetweenVector2. NormalizedDegrees brings an angle of
 * several turns, either way, into one.
 */
#include "foundation/angles.hpp"
#include "foundation/helper.hpp"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

constexpr float kTolerance = 1e-3f;

// Down and to the right gives -45, but down and to the left gives 225, so the jump lies at
// straight down. The zero vector gives 180.
TEST(DirectionToDegree, CoversTheCircleFromMinusNinetyToTwoSeventy) {
    const struct {
        rt::Vec2 direction;
        float degrees;
    } cases[] = {
        {{1, 0}, 0},
        {{0, 1}, 90},
        {{-1, 0}, 180},
        {{0, -1}, 270},
        {{0.7071f, -0.7071f}, -45},
        {{0.7071f, 0.7071f}, 45},
        {{-0.7071f, 0.7071f}, 135},
        {{-0.7071f, -0.7071f}, 225},
        {{0, 0}, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Helper::DirectionToDegree(c.direction), c.degrees, kTolerance)
            << c.direction.x << ", " << c.direction.y;
}

TEST(AngleBetweenVector2, IsNegativeWhenTheTargetLiesBelow) {
    const struct {
        rt::Vec2 from, to;
        float degrees;
    } cases[] = {
        {{0, 0}, {5, 0}, 0},
        {{1, 1}, {1, 3}, 90},
        {{0, 0}, {-2, 0}, 180},
        {{3, 3}, {3, 1}, -90},
        {{0, 0}, {1, -1}, -45},
        {{0, 0}, {-1, -1}, -135},
        {{2, 2}, {2, 2}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Helper::AngleBetweenVector2(c.from, c.to), c.degrees, kTolerance)
            << c.to.x - c.from.x << ", " << c.to.y - c.from.y;
}

// For example, 810 less two turns is 90, and -450 plus two turns is 270.
TEST(NormalizedDegrees, WrapsIntoOneTurnWithZeroInAndThreeSixtyOut) {
    const struct {
        float degrees, wrapped;
    } cases[] = {
        {0, 0},     {90, 90},  {359.5f, 359.5f}, {360, 0},    {360.5f, 0.5f}, {720, 0},
        {810, 90},  {-90, 270}, {-360, 0},       {-450, 270}, {-0.5f, 359.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(NormalizedDegrees(c.degrees), c.wrapped) << c.degrees;
}

}  // namespace
}  // namespace Quorvane
