#pragma once
// Colours by hue, saturation and value, for tints that walk round the colour
// wheel or fade towards grey.

#include "platform/core/math.hpp"

namespace Quorvane {

/// Hue, saturation, value and alpha, each in [0, 1]. Hue is a fraction of the
/// colour wheel: 0 red, 1/3 green, 2/3 blue.
struct ColorHSV {
    float h = 0, s = 0, v = 0, a = 1;

    constexpr ColorHSV() = default;
    constexpr ColorHSV(float h_, float s_, float v_, float a_ = 1) : h(h_), s(s_), v(v_), a(a_) {}
    explicit ColorHSV(rt::Color color);

    rt::Color ToColor() const;
    operator rt::Color() const { return ToColor(); }  // implicit: an HSV colour goes wherever a colour does

    constexpr bool operator==(const ColorHSV&) const = default;
};

}  // namespace Quorvane
