// The easing curves the designers pick by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/easing.hpp"

namespace {

using rt::Ease;
using rt::EaseValue;

// Runs each test once for every index below kEaseCount, so the enum values must run from 0 without
// gaps for the cast to reach each curve.
class EveryEase : public ::testing::TestWithParam<std::size_t> {
protected:
    Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
    // The tolerance is tight enough to catch a curve that misses its ends. A bare power curve such
    // as 2^(10t - 10) gives about 0.00098 at 0 and would fail.
    EXPECT_NEAR(EaseValue(ease(), 0), 0, 1e-4);
    EXPECT_NEAR(EaseValue(ease(), 1), 1, 1e-4);
}

TEST_P(EveryEase, ProgressOutsideTheRangeIsClamped) {
    // Compared exactly: progress outside the range must give the very value found at the nearer
    // end.
    EXPECT_EQ(EaseValue(ease(), -0.5f), EaseValue(ease(), 0));
    EXPECT_EQ(EaseValue(ease(), 1.5f), EaseValue(ease(), 1));
}

TEST_P(EveryEase, NameRoundTrips) {
    const std::string_view name = rt::EaseName(ease());
    // The name also becomes part of the test's own name, where an empty string is not allowed.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(rt::EaseFromName(name), ease()) << name;
}

// Range leaves out its end value, so the last index is kEaseCount - 1. The curve names serve as
// test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::Range<std::size_t>(0, rt::kEaseCount),
                         [](const auto& test) { return std::string(rt::EaseName(static_cast<Ease>(test.param))); });

TEST(EaseNames, DesignersNamesAreLowerCamel) {
    EXPECT_EQ(rt::EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(rt::EaseFromName("spring"), Ease::Spring);
    EXPECT_EQ(rt::EaseFromName("easeOutBack"), Ease::EaseOutBack);
    EXPECT_EQ(rt::EaseFromName("easeInOutQuart"), Ease::EaseInOutQuart);
    EXPECT_EQ(rt::EaseName(Ease::EaseOutElastic), "easeOutElastic");
}

// Names match exactly, with no case folding or trimming. An unknown name yields an empty optional
// instead of some default curve, so the caller has to choose what to do.
TEST(EaseNames, UnknownOrMiscasedNamesAreRejected) {
    EXPECT_EQ(rt::EaseFromName(""), std::nullopt);
    EXPECT_EQ(rt::EaseFromName("EaseOutBack"), std::nullopt);
    EXPECT_EQ(rt::EaseFromName("easeoutback"), std::nullopt);
    EXPECT_EQ(rt::EaseFromName("easeOutBack "), std::nullopt);
}

// One known point on a curve: the value expected at progress t.
struct SpotValue {
    Ease ease;
    float t;
    float expected;
};

class EaseSpotValue : public ::testing::TestWithParam<SpotValue> {};

// The points can be checked by hand. EaseInOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
// EaseOutExpo at 0.5 is 1 - 2^-5 = 0.96875. The in-out curves are sampled on both sides of the
// middle because each half has its own formula.
TEST_P(EaseSpotValue, MatchesTheCurve) {
    const SpotValue& spot = GetParam();
    EXPECT_NEAR(EaseValue(spot.ease, spot.t), spot.expected, 1e-4)
        << rt::EaseName(spot.ease) << " at " << spot.t;
}

// Reference values worked out from the curves' textbook formulas.
INSTANTIATE_TEST_SUITE_P(Ease, EaseSpotValue,
                         ::testing::Values(SpotValue{Ease::Linear, 0.3f, 0.3f},
                                           SpotValue{Ease::EaseInSine, 0.5f, 0.292893f},
                                           SpotValue{Ease::EaseOutSine, 0.5f, 0.707107f},
                                           SpotValue{Ease::EaseInOutSine, 0.5f, 0.5f},
                                           SpotValue{Ease::EaseInOutSine, 0.25f, 0.146447f},
                                           SpotValue{Ease::EaseOutExpo, 0.5f, 0.96875f},
                                           SpotValue{Ease::EaseInOutCubic, 0.25f, 0.0625f},
                                           SpotValue{Ease::EaseInOutCubic, 0.75f, 0.9375f},
                                           SpotValue{Ease::EaseInOutQuart, 0.25f, 0.03125f},
                                           SpotValue{Ease::EaseInOutQuart, 0.75f, 0.96875f},
                                           SpotValue{Ease::EaseInBack, 0.5f, -0.0876975f},
                                           SpotValue{Ease::EaseOutBack, 0.5f, 1.0876975f},
                                           SpotValue{Ease::EaseOutElastic, 0.1f, 1.25f},
                                           SpotValue{Ease::EaseOutBounce, 0.5f, 0.765625f},
                                           SpotValue{Ease::Spring, 0.5f, 1.051016f}));

// Finds the highest or lowest value by sampling the curve every 0.001. A peak between two samples
// is slightly missed, and rounding in the repeated additions may skip the very end, so callers
// should compare with a loose bound and not with the exact peak.
float Extreme(Ease ease, float from, float to, bool highest) {
    float best = EaseValue(ease, from);
    for (float t = from; t <= to; t += 0.001f) {
        const float v = EaseValue(ease, t);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseShape, OutBackOvershootsLateAndInBackDipsEarly) {
    // The curve rises about 0.1 above its target, so 1.05 leaves room for the coarse sampling. The
    // dip of EaseInBack is the same shape mirrored.
    EXPECT_GT(Extreme(Ease::EaseOutBack, 0.5f, 1.0f, true), 1.05f);
    EXPECT_LT(Extreme(Ease::EaseInBack, 0.0f, 0.5f, false), -0.05f);
}

TEST(EaseShape, OutElasticAndSpringOvershootThenSettle) {
    for (Ease ease : {Ease::EaseOutElastic, Ease::Spring}) {
        EXPECT_GT(Extreme(ease, 0.0f, 1.0f, true), 1.05f) << rt::EaseName(ease);
        // Sampled just before the end, because the value at exactly 1 may be handled apart and
        // would hide a jump on the last step.
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1, 0.01) << rt::EaseName(ease);
    }
}

// Values at equal distances from the middle add up to 1: EaseInOutCubic gives 0.0625 at 0.25 and
// 0.9375 at 0.75. Samples below one half are enough, since each is paired with its mirror.
TEST(EaseShape, SymmetricCurvesMirrorAboutTheMiddle) {
    for (Ease ease : {Ease::EaseInOutSine, Ease::EaseInOutCubic, Ease::EaseInOutQuart, Ease::EaseInOutQuad}) {
        for (float t : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1 - t), 1, 1e-5) << rt::EaseName(ease) << " at " << t;
        }
    }
}

// Each out curve is its in curve turned about the centre. For the back pair at 0.5, -0.0877 equals
// 1 - 1.0877. Changing the constants of only one curve in a pair breaks this.
TEST(EaseShape, InAndOutCurvesMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::EaseInSine, Ease::EaseOutSine},
                                           {Ease::EaseInBack, Ease::EaseOutBack},
                                           {Ease::EaseInExpo, Ease::EaseOutExpo},
                                           {Ease::EaseInElastic, Ease::EaseOutElastic},
                                           {Ease::EaseInBounce, Ease::EaseOutBounce},
                                           {Ease::EaseInQuint, Ease::EaseOutQuint}};
    for (auto [in, out] : pairs) {
        for (float t : {0.2f, 0.5f, 0.7f}) {
            EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-4) << rt::EaseName(in) << " at " << t;
        }
    }
}

}  // namespace
