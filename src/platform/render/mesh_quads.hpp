#pragma once
// A UI graphic's mesh is mostly quads: each shows an upright region of its
// texture (an image, the nine pieces of a sliced one, a text) or fills an
// upright rectangle with one colour (a panel, the dimming behind a popup).
// The software renderer maps triangles pixel by pixel, several times slower
// than it copies or fills; such quads are drawn as copies and fills instead.

#include <array>
#include <optional>
#include <span>

#include "platform/render/graphics.hpp"

namespace rt {

struct TexturedQuad {
    RectF source;                  // natural pixels of the texture, top-left origin
    std::array<Vec2, 4> corners;   // as Graphics::DrawTexture takes them
    Color tint;
};

/// The six indices as two triangles of one quad, laid as UiMesh::AddQuad lays
/// them (lower-left, upper-left, upper-right; upper-right, lower-right,
/// lower-left), all four corners one colour and the texture coordinates one
/// upright rectangle the right way round; nothing for any other triangles.
std::optional<TexturedQuad> TexturedQuadOf(std::span<const Vertex> vertices, std::span<const int, 6> indices,
                                           Vec2 textureSize);

struct FilledRect {
    RectF pixels;  // whole pixels: those whose centres the two triangles cover
    Color color;
};

/// The six indices as two triangles of one upright rectangle, laid as above,
/// all four corners one colour; nothing for any other triangles.
std::optional<FilledRect> FilledRectOf(std::span<const Vertex> vertices, std::span<const int, 6> indices);

}  // namespace rt
