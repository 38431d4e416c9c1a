#pragma once
// The natural size of an SVG image read from its root element alone, so a
// sprite knows its size long before (or without ever) being rasterised.

#include <optional>
#include <string_view>

namespace rt {

struct PixelSize {
    int width = 0, height = 0;

    constexpr bool operator==(const PixelSize&) const = default;
};

/// The width and height the `<svg>` root element gives in pixels (bare or
/// with "px", plain decimals), a fraction rounded up as the rasteriser sizes
/// its image; none when either is missing, is another unit or is not a
/// positive number, for the rasteriser to decide instead.
std::optional<PixelSize> SvgNaturalSize(std::string_view document);

}  // namespace rt
