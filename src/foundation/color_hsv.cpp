#include "foundation/color_hsv.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvane {
namespace {

constexpr float kSectors = 6;  // the hexcone's six sides, red to yellow to ... magenta

/// The hue fraction of a colour whose largest component is `max`, smallest `min`.
float HueOf(rt::Color color, float max, float min) {
    const float chroma = max - min;
    if (chroma <= 0) return 0;
    float sector;
    if (max == color.r)
        sector = (color.g - color.b) / chroma;
    else if (max == color.g)
        sector = 2 + (color.b - color.r) / chroma;
    else
        sector = 4 + (color.r - color.g) / chroma;
    float hue = sector / kSectors;
    if (hue < 0) hue += 1;
    return hue >= 1 ? hue - 1 : hue;  // a hue a hair below 1 may round up to it
}

}  // namespace

ColorHSV::ColorHSV(rt::Color color) : a(color.a) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    h = HueOf(color, max, min);
    s = max > 0 ? (max - min) / max : 0;
    v = max;
}

rt::Color ColorHSV::ToColor() const {
    if (s <= 0) return {v, v, v, a};
    const float position = (h - std::floor(h)) * kSectors;
    const float sectorStart = std::floor(position);
    const float within = position - sectorStart;
    const float low = v * (1 - s);
    const float falling = v * (1 - s * within);
    const float rising = v * (1 - s * (1 - within));
    switch (static_cast<int>(sectorStart) % 6) {
        case 0: return {v, rising, low, a};
        case 1: return {falling, v, low, a};
        case 2: return {low, v, rising, a};
        case 3: return {low, falling, v, a};
        case 4: return {rising, low, v, a};
        default: return {v, low, falling, a};
    }
}

}  // namespace Quorvane
