/*
 * Checks the conversion between red, green and blue and hue, saturation and value, in both
 * directions. Hue is a fraction of a full turn, so green is a third and blue two thirds. Fixed
 * pairs pin down each part of the wheel and the greys, and other colours must come back unchanged
 * after going there and back. Alpha passes through untouched.
 */
#include "foundation/color_hsv.hpp"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const ColorHSV& actual, const ColorHSV& expected) {
    EXPECT_NEAR(actual.h, expected.h, kTolerance);
    EXPECT_NEAR(actual.s, expected.s, kTolerance);
    EXPECT_NEAR(actual.v, expected.v, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

void ExpectNear(const rt::Color& actual, const rt::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

TEST(ColorHSV, PureRedIsHueZeroFullySaturatedAndBright) {
    EXPECT_EQ(ColorHSV(rt::Color(1, 0, 0, 0.5f)), ColorHSV(0, 1, 1, 0.5f));
    EXPECT_EQ(ColorHSV(0, 1, 1, 0.5f).ToColor(), rt::Color(1, 0, 0, 0.5f));
}

// {1, 0, 0.5} shows the wrap: green less blue is -0.5, a twelfth of a turn before red, which is
// written as 11/12 and not as a negative hue. Greys have no hue of their own and get hue 0 and
// saturation 0.
TEST(ColorHSV, ReadsHueFromTheSectorOfTheLargestComponent) {
    const struct {
        rt::Color rgb;
        ColorHSV hsv;
    } cases[] = {
        {{0, 1, 0}, {1 / 3.0f, 1, 1}},
        {{0, 0, 1}, {2 / 3.0f, 1, 1}},
        {{1, 1, 0}, {1 / 6.0f, 1, 1}},
        {{0, 1, 1}, {0.5f, 1, 1}},
        {{1, 0, 1}, {5 / 6.0f, 1, 1}},
        {{1, 0, 0.5f}, {11 / 12.0f, 1, 1}},
        {{0.5f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 1, 1}, {0, 0, 1}},
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
        ExpectNear(ColorHSV(c.rgb), c.hsv);
        ExpectNear(c.hsv.ToColor(), c.rgb);
    }
}

TEST(ColorHSV, ColoursRoundTrip) {
    // {1, 0.999, 0} and {0.999, 0, 1} lie just beside a change of the largest component, where a
    // wrong choice of sector would show.
    const rt::Color colours[] = {
        {0.2f, 0.4f, 0.6f, 0.3f}, {0.9f, 0.1f, 0.3f}, {0.05f, 0.8f, 0.75f}, {0.6f, 0.6f, 0.1f},
        {0.3f, 0.2f, 0.9f},       {1, 0.999f, 0},     {0.999f, 0, 1},       {0.01f, 0.02f, 0.015f},
    };
    for (const auto& colour : colours) {
        SCOPED_TRACE(testing::Message() << colour.r << ", " << colour.g << ", " << colour.b);
        const ColorHSV hsv(colour);
        EXPECT_GE(hsv.h, 0);
        EXPECT_LT(hsv.h, 1);
        const rt::Color back = hsv;  // the implicit conversion
        ExpectNear(back, colour);
    }
}

// A hue of 1 is the same as 0. The conversion from a colour does not produce it, but ToColor must
// accept it.
TEST(ColorHSV, HueWrapsRoundTheWheel) { ExpectNear(ColorHSV(1, 1, 1).ToColor(), rt::Color(1, 0, 0)); }

}  // namespace
}  // namespace Quorvane
