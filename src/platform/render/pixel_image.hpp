#pragma once
// A block of RGBA pixels in memory, as read back from the device or built on the CPU.

#include <cstdint>
#include <vector>

namespace rt {

/// Pixels row by row from the top, each 0xRRGGBBAA (SDL_PIXELFORMAT_RGBA8888).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace rt
