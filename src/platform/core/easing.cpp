/*
 * Turns a progress value into an eased one, and translates curves to and from their names.
 * EaseValue clamps the progress once and dispatches to small pure helpers, which rely on that
 * clamp instead of checking the full range themselves. Both name lookups share one table, indexed
 * by the enum's numeric value.
 */
#include "platform/core/easing.hpp"

#include <array>
#include <cmath>

#include "platform/core/math.hpp"

namespace rt {
namespace {

// Entries must stay in the order of Ease, since both lookups convert between a position here and
// an enumerator.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",        "spring",
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",
    "easeInCubic",   "easeOutCubic",   "easeInOutCubic",
    "easeInQuart",   "easeOutQuart",   "easeInOutQuart",
    "easeInQuint",   "easeOutQuint",   "easeInOutQuint",
    "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",    "easeOutExpo",    "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",    "easeInOutCirc",
    "easeInBack",    "easeOutBack",    "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce",  "easeOutBounce",  "easeInOutBounce",
};

// With this factor BackIn dips to about -0.1, near t = 0.42, before climbing to 1.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kInOutElasticPeriod = 2 * kPi / 4.5f;

// The power curves share one shape: in is t^n, out mirrors it, in-out joins
// the two halves at the middle.
float PowerIn(float t, float n) { return std::pow(t, n); }
float PowerOut(float t, float n) { return 1 - std::pow(1 - t, n); }
// Each half runs the curve at double speed and half height: with n = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float PowerInOut(float t, float n) {
    return t < 0.5f ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2;
}

// The cubic term inside the sine quickens the swing while the power of 1 - t fades it out. It
// starts at 0 and ends at 1 but can pass 1 on the way: about 1.05 at t = 0.5.
float Spring(float t) {
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

// The exponential and elastic formulas miss their ends by 2^-10, so the ends
// are pinned (callers pass t already clamped to [0, 1]).
float ExpoIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float ExpoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float ExpoInOut(float t) {
    // Returning t pins both ends at once, as clamped input here can only be 0 or 1.
    if (t <= 0 || t >= 1) return t;
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, 10 - 20 * t)) / 2;
}

float CircIn(float t) { return 1 - std::sqrt(1 - t * t); }
float CircOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float CircInOut(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

float BackIn(float t) { return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t; }
float BackOut(float t) {
    const float u = t - 1;
    return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
}
float BackInOut(float t) {
    constexpr float s = kInOutBackOvershoot;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
    // u runs from -1 to 0 over this half; at t = 0.5 both branches give 0.5, so the curve has no
    // jump.
    const float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

float ElasticIn(float t) {
    if (t <= 0 || t >= 1) return t;
    // The 10.75 offset puts the sine at -1 when t reaches 1, so the wave meets the pinned end
    // without a jump.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
}
float ElasticOut(float t) {
    if (t <= 0 || t >= 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
}
float ElasticInOut(float t) {
    if (t <= 0 || t >= 1) return t;
    // At t = 0.5 the wave is -1, which makes both halves meet at 0.5.
    const float wave = std::sin((20 * t - 11.125f) * kInOutElasticPeriod);
    return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * wave / 2 : std::pow(2.0f, 10 - 20 * t) * wave / 2 + 1;
}

// Four parabolas of equal steepness. n is d squared, so neighbouring arcs meet at 1: the first
// reaches it at t = 1/d, and the second dips to 0.75 before regaining it at 2/d. The last ends at
// t = 1 with 0.015625 + 0.984375 = 1.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) {
    return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Past 1, CircIn would take the square root of a negative number.
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring: return Spring(t);
        case Ease::EaseInQuad: return PowerIn(t, 2);
        case Ease::EaseOutQuad: return PowerOut(t, 2);
        case Ease::EaseInOutQuad: return PowerInOut(t, 2);
        case Ease::EaseInCubic: return PowerIn(t, 3);
        case Ease::EaseOutCubic: return PowerOut(t, 3);
        case Ease::EaseInOutCubic: return PowerInOut(t, 3);
        case Ease::EaseInQuart: return PowerIn(t, 4);
        case Ease::EaseOutQuart: return PowerOut(t, 4);
        case Ease::EaseInOutQuart: return PowerInOut(t, 4);
        case Ease::EaseInQuint: return PowerIn(t, 5);
        case Ease::EaseOutQuint: return PowerOut(t, 5);
        case Ease::EaseInOutQuint: return PowerInOut(t, 5);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::EaseInExpo: return ExpoIn(t);
        case Ease::EaseOutExpo: return ExpoOut(t);
        case Ease::EaseInOutExpo: return ExpoInOut(t);
        case Ease::EaseInCirc: return CircIn(t);
        case Ease::EaseOutCirc: return CircOut(t);
        case Ease::EaseInOutCirc: return CircInOut(t);
        case Ease::EaseInBack: return BackIn(t);
        case Ease::EaseOutBack: return BackOut(t);
        case Ease::EaseInOutBack: return BackInOut(t);
        case Ease::EaseInElastic: return ElasticIn(t);
        case Ease::EaseOutElastic: return ElasticOut(t);
        case Ease::EaseInOutElastic: return ElasticInOut(t);
        case Ease::EaseInBounce: return BounceIn(t);
        case Ease::EaseOutBounce: return BounceOut(t);
        case Ease::EaseInOutBounce: return BounceInOut(t);
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

// The value must be a real enumerator, as it indexes the table directly.
std::string_view EaseName(Ease ease) { return kNames[static_cast<std::size_t>(ease)]; }

// Matches the exact spelling, case included; an unknown name gives nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace rt
