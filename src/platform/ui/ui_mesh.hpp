#pragma once
// The triangles a UI graphic draws, in the graphic's local space: canvas
// units from its pivot, y up, as its RectTransform's Rect(). Texture
// coordinates are as Vertex has them (0..1, v down); colours are the
// graphic's own, before any tint or group alpha.

#include <array>
#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

namespace rt {

struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear();
    /// The new vertex's index.
    int AddVertex(Vec2 position, Color color, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    /// Four corners in the order lower-left, upper-left, upper-right,
    /// lower-right, as the triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<Vec2, 4>& corners, Color color, const std::array<Vec2, 4>& uvs);
    /// A rectangle (x, y its lower-left corner) showing a region of the
    /// texture (x, y its top-left corner in 0..1).
    void AddRect(RectF rect, Color color, RectF uv = {0, 0, 1, 1});
};

}  // namespace rt
