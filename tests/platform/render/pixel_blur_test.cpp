// Shrinking and blurring the popup backdrop on the CPU.
#include "platform/render/pixel_blur.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace rt {
namespace {

// Checks block averaging and box blur on small images of packed 32-bit pixels. Grey packs one
// level into the top three bytes with a full lowest byte, and Level reads the top byte back, so
// expectations can be written as plain levels from 0 to 255. The blur works in place, so its tests
// look at the same image they passed in.
std::uint32_t Grey(std::uint32_t level) { return level << 24 | level << 16 | level << 8 | 0xff; }
std::uint32_t Level(std::uint32_t pixel) { return pixel >> 24; }

TEST(DownscaleByAveraging, EachPixelIsTheMeanOfItsBlock) {
    // 5 × 2: two 2 × 2 blocks and a leftover column that is dropped.
    PixelImage image{5, 2, {Grey(0), Grey(100), Grey(200), Grey(200), Grey(9),
                            Grey(100), Grey(200), Grey(200), Grey(200), Grey(9)}};
    const PixelImage small = DownscaleByAveraging(image, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(small.pixels, (std::vector<std::uint32_t>{Grey(100), Grey(200)}));
}

TEST(DownscaleByAveraging, NeverShrinksBelowOnePixel) {
    const PixelImage small = DownscaleByAveraging({2, 2, {Grey(10), Grey(20), Grey(30), Grey(40)}}, 8);
    ASSERT_EQ(small.pixels.size(), 1u);
    // The block is cut to the image's four pixels: (10 + 20 + 30 + 40) / 4 = 25, not a sum divided
    // by 64.
    EXPECT_EQ(small.pixels[0], Grey(25));
}

TEST(BoxBlur, LeavesAnEvenImageAsItIs) {
    // The four bytes differ, so mixing channels or darkening at the borders would show.
    PixelImage image{6, 4, std::vector<std::uint32_t>(24, 0x4080c0ffu)};
    BoxBlur(image, 2);
    EXPECT_EQ(image.pixels, std::vector<std::uint32_t>(24, 0x4080c0ffu));
}

TEST(BoxBlur, SpreadsABrightPixelEvenlyAround) {
    PixelImage image{9, 9, std::vector<std::uint32_t>(81, Grey(0))};
    image.pixels[4 * 9 + 4] = Grey(255);
    BoxBlur(image, 1);
    auto at = [&](int x, int y) { return Level(image.pixels[static_cast<std::size_t>(y * 9 + x)]); };
    EXPECT_LT(at(4, 4), 255u);
    // A single box pass would give the centre and its neighbour equal shares; the second pass
    // makes the centre brighter.
    EXPECT_GT(at(4, 4), at(5, 4));
    EXPECT_GT(at(5, 4), 0u);
    EXPECT_EQ(at(3, 4), at(5, 4));
    EXPECT_EQ(at(4, 3), at(4, 5));
    EXPECT_EQ(at(3, 3), at(5, 5));
    EXPECT_EQ(at(0, 0), 0u);  // two passes of radius 1 reach two pixels out
}

TEST(BoxBlur, RadiusBelowOneChangesNothing) {
    PixelImage image{2, 1, {Grey(0), Grey(255)}};
    BoxBlur(image, 0);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{Grey(0), Grey(255)}));
}

}  // namespace
}  // namespace rt
