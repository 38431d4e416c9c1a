/*
 * Recognises six mesh indices that form a quad simple enough to draw as a texture copy or a solid
 * fill. Both public functions go through one shared gate, which checks the index pattern, the
 * index range and the single colour. Each then adds its own test, on texture coordinates for the
 * copy and on positions for the fill. An empty result means the quad does not qualify, and nothing
 * is kept between calls.
 */
#include "platform/render/mesh_quads.hpp"

#include <cmath>

namespace rt {
namespace {

// The corners of two triangles laid as one quad, all one colour.
struct QuadCorners {
    // These refer into the caller's vertex span, so a QuadCorners must not outlive those vertices.
    const Vertex& lowerLeft;
    const Vertex& upperLeft;
    const Vertex& upperRight;
    const Vertex& lowerRight;
};

std::optional<QuadCorners> OneColourQuad(std::span<const Vertex> vertices, std::span<const int, 6> indices) {
    // In 0, 1, 2, 2, 3, 0 the second triangle starts on the first one's last corner and ends on
    // its first, so places 0, 1, 2 and 4 name the four corners.
    if (indices[3] != indices[2] || indices[5] != indices[0]) return std::nullopt;
    const std::array<int, 4> order{indices[0], indices[1], indices[2], indices[4]};
    for (const int i : order) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return std::nullopt;
    }
    const QuadCorners quad{vertices[static_cast<std::size_t>(order[0])], vertices[static_cast<std::size_t>(order[1])],
                           vertices[static_cast<std::size_t>(order[2])], vertices[static_cast<std::size_t>(order[3])]};
    const Color color = quad.lowerLeft.color;
    if (quad.upperLeft.color != color || quad.upperRight.color != color || quad.lowerRight.color != color) {
        return std::nullopt;
    }
    return quad;
}

}  // namespace

std::optional<TexturedQuad> TexturedQuadOf(std::span<const Vertex> vertices, std::span<const int, 6> indices,
                                           Vec2 textureSize) {
    const std::optional<QuadCorners> corners = OneColourQuad(vertices, indices);
    if (!corners) return std::nullopt;
    const auto& [lowerLeft, upperLeft, upperRight, lowerRight] = *corners;
    const Color tint = lowerLeft.color;
    const float u0 = lowerLeft.uv.x, u1 = upperRight.uv.x, vTop = upperLeft.uv.y, vBottom = lowerLeft.uv.y;
    if (upperLeft.uv.x != u0 || lowerRight.uv.x != u1 || upperRight.uv.y != vTop || lowerRight.uv.y != vBottom) {
        return std::nullopt;
    }
    // v grows downward here, so the bottom edge must have the larger v; mirrored and empty regions
    // are turned away.
    if (u1 <= u0 || vBottom <= vTop) return std::nullopt;
    // With u from 0.25 to 0.75 on a texture 64 wide, the source starts at 16 and is 32 wide.
    // Positions are not tested, so the quad itself may be turned.
    return TexturedQuad{{u0 * textureSize.x, vTop * textureSize.y, (u1 - u0) * textureSize.x, (vBottom - vTop) * textureSize.y},
                        {lowerLeft.position, lowerRight.position, upperRight.position, upperLeft.position},
                        tint};
}

std::optional<FilledRect> FilledRectOf(std::span<const Vertex> vertices, std::span<const int, 6> indices) {
    const std::optional<QuadCorners> corners = OneColourQuad(vertices, indices);
    if (!corners) return std::nullopt;
    const Vec2 a = corners->lowerLeft.position, b = corners->upperLeft.position;
    const Vec2 c = corners->upperRight.position, d = corners->lowerRight.position;
    const auto same = [](float p, float q) { return std::abs(p - q) < 1e-3f; };
    // The second case accepts a rectangle turned by a quarter, whose lower-left to upper-left edge
    // runs horizontally.
    const bool upright = (same(a.x, b.x) && same(c.x, d.x) && same(b.y, c.y) && same(a.y, d.y)) ||
                         (same(a.y, b.y) && same(c.y, d.y) && same(b.x, c.x) && same(a.x, d.x));
    if (!upright) return std::nullopt;
    // A pixel is covered when its centre is inside: edges round to whole pixels.
    const float left = std::round(std::min(a.x, c.x)), right = std::round(std::max(a.x, c.x));
    const float top = std::round(std::min(a.y, c.y)), bottom = std::round(std::max(a.y, c.y));
    // Edges at 10.4 and 20.6 become 10 and 21, a width of 11; edges at 10.1 and 10.4 both become
    // 10, a width of zero.
    return FilledRect{{left, top, right - left, bottom - top}, corners->lowerLeft.color};
}

}  // namespace rt
