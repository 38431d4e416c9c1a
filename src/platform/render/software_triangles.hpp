#pragma once
// SDL 2.26's software renderer maps a texture onto a triangle in 32-bit
// fixed point: once twice the triangle's area in pixels times the texture's
// size reaches 2^29, the texture coordinates overflow and it draws garbage or
// reads past the texture and crashes (a back turn's loop, 885 pixels across
// from a 1107-pixel texture, on a phone-sized screen). Such triangles are cut
// in halves along their longest side until every piece is well inside that
// bound; the pieces cover exactly what the triangle did on the target, and
// pieces wholly off the target are dropped on the way.
//
// It also draws two consecutive triangles that make an upright rectangle as a
// plain copy of the texture, which shows a texture turned on the rectangle
// (running down it, as on a tyre mark heading up the screen) turned back
// across it. The second of such a pair goes as its two halves.

#include <span>
#include <vector>

#include <SDL.h>

namespace rt {

/// Twice the area in pixels times the texture's larger side, kept below this.
inline constexpr double kSoftwareTriangleLimit = 1 << 28;

/// The triangles of `vertices` (three at a time, or as `indices` name them;
/// a triangle with an index out of range, or a corner not finite, is
/// skipped), as separate triangles small enough for a texture whose larger
/// side is `textureSize` pixels, on a target of `targetWidth` × `targetHeight`,
/// appended to `out`.
void SplitForSoftwareTexturing(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int textureSize,
                               float targetWidth, float targetHeight, std::vector<SDL_Vertex>& out);

}  // namespace rt
