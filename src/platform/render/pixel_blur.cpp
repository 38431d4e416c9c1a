/*
 * Shrinks and blurs packed pixels with integer sums over their four byte channels. Both public
 * functions split pixels into channels, add them up and join the rounded means back into one
 * value. The blur works in place, rows before columns, and shares one scratch line between all its
 * passes.
 */
#include "platform/render/pixel_blur.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rt {

namespace {

using Channels = std::array<int, 4>;

Channels Split(std::uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

std::uint32_t Join(const Channels& sum, int count) {
    std::uint32_t p = 0;
    // Adding half the count rounds to nearest: a sum of 11 over 4 gives 13 / 4 = 3. The first
    // channel ends up in the top byte, matching Split.
    for (int channel : sum) p = (p << 8) | static_cast<std::uint32_t>((channel + count / 2) / count);
    return p;
}

// One box pass along a line of `length` pixels that are `stride` apart.
void BlurLine(std::uint32_t* line, int length, std::ptrdiff_t stride, int radius, std::vector<std::uint32_t>& copy) {
    copy.resize(static_cast<std::size_t>(length));
    // The line is overwritten as the window moves, and later windows still need the original
    // values.
    for (int i = 0; i < length; ++i) copy[static_cast<std::size_t>(i)] = line[i * stride];
    auto at = [&](int i) { return Split(copy[static_cast<std::size_t>(std::clamp(i, 0, length - 1))]); };

    Channels sum{};
    // The first window is centred on pixel 0. With radius 2 it takes five samples, three of them
    // pixel 0 itself, because indices below zero are clamped.
    for (int i = -radius; i <= radius; ++i) {
        const Channels c = at(i);
        for (std::size_t k = 0; k < 4; ++k) sum[k] += c[k];
    }
    const int window = 2 * radius + 1;
    for (int i = 0; i < length; ++i) {
        line[i * stride] = Join(sum, window);
        // Sliding the sum keeps the cost per pixel independent of the radius. With radius 2, going
        // from pixel 4 to 5 adds pixel 7 and drops pixel 2.
        const Channels entering = at(i + radius + 1), leaving = at(i - radius);
        for (std::size_t k = 0; k < 4; ++k) sum[k] += entering[k] - leaving[k];
    }
}

}  // namespace

PixelImage DownscaleByAveraging(const PixelImage& image, int factor) {
    factor = std::max(1, factor);
    // A 10 × 7 image with factor 4 becomes 2 × 1.
    PixelImage small{std::max(1, image.width / factor), std::max(1, image.height / factor), {}};
    small.pixels.reserve(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height));
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Channels sum{};
            int count = 0;
            for (int sy = y * factor; sy < std::min(image.height, (y + 1) * factor); ++sy) {
                // The limit matters when the image is narrower than one block: 3 columns with
                // factor 4 give one pixel averaged over those 3.
                for (int sx = x * factor; sx < std::min(image.width, (x + 1) * factor); ++sx) {
                    const Channels c = Split(image.pixels[static_cast<std::size_t>(sy * image.width + sx)]);
                    for (std::size_t k = 0; k < 4; ++k) sum[k] += c[k];
                    ++count;
                }
            }
            small.pixels.push_back(Join(sum, std::max(1, count)));
        }
    }
    return small;
}

void BoxBlur(PixelImage& image, int radius) {
    if (radius < 1 || image.pixels.empty()) return;
    std::vector<std::uint32_t> copy;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < image.height; ++y) {
            BlurLine(image.pixels.data() + static_cast<std::ptrdiff_t>(y) * image.width, image.width, 1, radius, copy);
        }
        for (int x = 0; x < image.width; ++x) {
            BlurLine(image.pixels.data() + x, image.height, image.width, radius, copy);
        }
    }
}

}  // namespace rt
