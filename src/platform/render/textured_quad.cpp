/*
 * Recognises two triangles that amount to one evenly tinted, upright piece of a texture, and gives
 * its source rectangle in pixels with its four corners. Anything else yields nullopt. Positions
 * are not compared, so a turned or skewed quad passes too.
 */
#include "platform/render/textured_quad.hpp"

namespace rt {

std::optional<TexturedQuad> TexturedQuadOf(std::span<const Vertex> vertices, std::span<const int, 6> indices,
                                           Vec2 textureSize) {
    // The second triangle must start at the first one's third corner and end at its first, as in
    // {0, 1, 2, 2, 3, 0}, which gives the corners 0, 1, 2, 3.
    if (indices[3] != indices[2] || indices[5] != indices[0]) return std::nullopt;
    const std::array<int, 4> order{indices[0], indices[1], indices[2], indices[4]};
    for (const int i : order) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return std::nullopt;
    }
    const Vertex& lowerLeft = vertices[static_cast<std::size_t>(order[0])];
    const Vertex& upperLeft = vertices[static_cast<std::size_t>(order[1])];
    const Vertex& upperRight = vertices[static_cast<std::size_t>(order[2])];
    const Vertex& lowerRight = vertices[static_cast<std::size_t>(order[3])];
    const Color tint = lowerLeft.color;
    if (upperLeft.color != tint || upperRight.color != tint || lowerRight.color != tint) return std::nullopt;
    const float u0 = lowerLeft.uv.x, u1 = upperRight.uv.x, vTop = upperLeft.uv.y, vBottom = lowerLeft.uv.y;
    if (upperLeft.uv.x != u0 || lowerRight.uv.x != u1 || upperRight.uv.y != vTop || lowerRight.uv.y != vBottom) {
        return std::nullopt;
    }
    // Mirrored or empty texture areas are turned down, so the source's width and height are above
    // zero.
    if (u1 <= u0 || vBottom <= vTop) return std::nullopt;
    // On a texture 64 wide, u from 0.25 to 0.75 becomes x 16 and width 32.
    return TexturedQuad{{u0 * textureSize.x, vTop * textureSize.y, (u1 - u0) * textureSize.x, (vBottom - vTop) * textureSize.y},
                        {lowerLeft.position, lowerRight.position, upperRight.position, upperLeft.position},
                        tint};
}

}  // namespace rt
