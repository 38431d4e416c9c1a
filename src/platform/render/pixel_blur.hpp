#pragma once
// Shrinking and blurring pixels on the CPU, for the frosted backdrop behind a
// popup (made once when it opens, so plain loops are fast enough).

#include "platform/render/pixel_image.hpp"

namespace rt {

/// Each pixel of the result is the mean of a factor × factor block (the
/// leftover edge rows and columns are dropped); at least 1 × 1.
PixelImage DownscaleByAveraging(const PixelImage& image, int factor);

/// Two passes of a separable box blur of the given radius, close to a
/// gaussian; the edges repeat outward. A radius below 1 leaves the image as is.
void BoxBlur(PixelImage& image, int radius);

}  // namespace rt
