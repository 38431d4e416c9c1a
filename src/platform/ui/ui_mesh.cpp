/*
 * Builds an indexed triangle list by appending, so indices handed out earlier stay valid until
 * Clear; rectangles reduce to quads, and quads to vertices and triangles.
 */
#include "platform/ui/ui_mesh.hpp"

namespace rt {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

int UiMesh::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices.push_back({position, color, uv});
    return static_cast<int>(vertices.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

void UiMesh::AddQuad(const std::array<Vec2, 4>& corners, Color color, const std::array<Vec2, 4>& uvs) {
    // The corners are appended in a row: with 8 vertices present they become 8 to 11, and the
    // triangles (8, 9, 10) and (10, 11, 8).
    const int first = AddVertex(corners[0], color, uvs[0]);
    for (std::size_t i = 1; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UiMesh::AddRect(RectF rect, Color color, RectF uv) {
    const float left = rect.x, right = rect.x + rect.w, bottom = rect.y, top = rect.y + rect.h;
    // Positions grow upwards while v grows downwards, so the top edge takes uv.y and the bottom
    // edge uv.y + uv.h.
    const float u0 = uv.x, u1 = uv.x + uv.w, vTop = uv.y, vBottom = uv.y + uv.h;
    AddQuad({Vec2{left, bottom}, Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}}, color,
            {Vec2{u0, vBottom}, Vec2{u0, vTop}, Vec2{u1, vTop}, Vec2{u1, vBottom}});
}

}  // namespace rt
