/*
 * Builds a graphic's mesh lazily and draws it. Draw lets the subclass prepare, asks Mesh for
 * geometry that is rebuilt only when stale, then maps the vertices to the screen and hands them to
 * the device. Position, tint and alpha are applied to a copy at draw time, so changing them costs
 * no rebuild.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace rt {
namespace {

constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetObject()); }

bool Graphic::Raycast(Vec2 screenPoint) const {
    return GetRectTransform().ContainsScreenPoint(screenPoint) && IsRaycastLocationValid(screenPoint);
}

const UiMesh& Graphic::Mesh() {
    const RectF rect = GetRectTransform().Rect();
    // The rect is compared here because a resize does not go through SetVerticesDirty.
    if (dirty_ || rect != builtForRect_) {
        mesh_.Clear();
        PopulateMesh(mesh_);
        dirty_ = false;
        builtForRect_ = rect;
        ++buildCount_;
    }
    return mesh_;
}

void Graphic::PopulateMesh(UiMesh& mesh) const { mesh.AddRect(GetRectTransform().Rect(), color_); }

void Graphic::Draw(const UiDrawContext& context) {
    // Must come before Mesh(): a subclass that marks itself dirty while preparing is then rebuilt
    // in this same draw.
    PrepareForDrawing(context.graphics, context.pixelsPerUnit);
    const UiMesh& mesh = Mesh();
    if (mesh.vertices.empty()) return;
    // The object's transform is affine: three points give it whole.
    const Object& object = GetObject();
    const Vec2 origin = object.TransformPoint({0, 0, 0}).xy();
    const Vec2 alongX = object.TransformPoint({1, 0, 0}).xy() - origin;
    const Vec2 alongY = object.TransformPoint({0, 1, 0}).xy() - origin;
    const Color multiplier = Multiply(tint_, {1, 1, 1, context.alpha});
    drawn_.clear();
    for (const Vertex& v : mesh.vertices) {
        const Vec2 screen = origin + alongX * v.position.x + alongY * v.position.y;
        // Screen y runs up and the device's runs down: at height 1920, y 1900 becomes 20.
        drawn_.push_back({{screen.x, context.outputHeight - screen.y}, Multiply(v.color, multiplier), v.uv});
    }
    context.graphics.DrawGeometry(MainTexture(), drawn_, mesh.indices);
}

}  // namespace rt
