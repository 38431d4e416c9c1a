#include "platform/render/turned_pixels.hpp"

namespace rt {

PixelGrid TurnedPixels(std::span<const std::uint32_t> pixels, int width, int height, int quarterTurns, bool mirrored) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    const int turns = ((quarterTurns % 4) + 4) % 4;
    PixelGrid out;
    out.width = turns % 2 ? height : width;
    out.height = turns % 2 ? width : height;
    out.pixels.resize(pixels.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = mirrored ? width - 1 - x : x;  // where (x, y) lands once mirrored
            // Each clockwise quarter turn takes (x, y) of a w × h image to (h - 1 - y, x).
            int tx = sx, ty = y;
            if (turns == 1) tx = height - 1 - y, ty = sx;
            if (turns == 2) tx = width - 1 - sx, ty = height - 1 - y;
            if (turns == 3) tx = y, ty = width - 1 - sx;
            out.pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(tx)] =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        }
    }
    return out;
}

}  // namespace rt
