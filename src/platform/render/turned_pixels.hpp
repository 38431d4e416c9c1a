#pragma once
// An image mirrored and turned by quarter turns, pixel for pixel. SDL's
// software renderer turns or mirrors every copy through a scratch image of
// its own, each frame; an image that is always drawn turned the same way (a
// road piece bending left) is turned once, and its turned pixels copied.

#include <cstdint>
#include <span>
#include <vector>

namespace rt {

struct PixelGrid {
    std::vector<std::uint32_t> pixels;  // row by row from the top
    int width = 0, height = 0;
};

/// The image mirrored left to right when `mirrored`, then turned clockwise (as
/// seen on a screen, y down) by `quarterTurns` quarter turns, as SDL draws a
/// copy flipped horizontally and turned by 90 × `quarterTurns` degrees. The
/// pixels must be `width` × `height`; any other count gives an empty grid.
PixelGrid TurnedPixels(std::span<const std::uint32_t> pixels, int width, int height, int quarterTurns, bool mirrored);

}  // namespace rt
