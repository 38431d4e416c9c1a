#pragma once
// A UI element that draws: the base of images, texts and custom graphics.
//
// A graphic builds its mesh in its local space (see UiMesh) when something
// it shows changed: its own setters and a change of its rect mark it dirty.
// The draw pass maps the mesh through the object's transform onto the
// screen and multiplies its colours by the tint and the groups' alpha.
//
// A custom graphic overrides PopulateMesh (and MainTexture when it shows a
// texture), calls SetVerticesDirty when its own state changes, and may
// override IsRaycastLocationValid to let touches through at some points.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/ui_mesh.hpp"

namespace rt {

class RectTransform;

struct UiDrawContext {
    Graphics& graphics;
    float pixelsPerUnit = 1;  // the canvas's scale factor: screen pixels per canvas unit
    float outputHeight = 0;   // for turning screen points into the device's top-left pixels
    float alpha = 1;          // of the groups above
};

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    /// Multiplies the colour as drawn without changing it: a button's press tint.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// Whether touches can hit it at all.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform& GetRectTransform() const;

    /// A touch at this screen point hits the graphic: inside its rect and let
    /// through by the filter. Whether it may be hit at all (raycastTarget,
    /// groups) is the raycaster's business.
    bool Raycast(Vec2 screenPoint) const;
    /// The filter: false lets a touch through at this screen point.
    virtual bool IsRaycastLocationValid(Vec2 /*screenPoint*/) const { return true; }

    /// The mesh, rebuilt first if it is dirty or the rect changed.
    const UiMesh& Mesh();
    void SetVerticesDirty() { dirty_ = true; }
    /// How many times the mesh has been built.
    int MeshBuildCount() const { return buildCount_; }

    /// Draws the graphic with the device (the UI's draw pass).
    void Draw(const UiDrawContext& context);

protected:
    /// Fills the cleared mesh; the base fills the rect with the colour.
    virtual void PopulateMesh(UiMesh& mesh) const;
    /// The texture the mesh's texture coordinates refer to; null draws plain colour.
    virtual const Texture* MainTexture() const { return nullptr; }
    /// Right before drawing, for what needs the device or the canvas's scale (a text's texture).
    virtual void PrepareForDrawing(Graphics& /*graphics*/, float /*pixelsPerUnit*/) {}

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    UiMesh mesh_;
    bool dirty_ = true;
    RectF builtForRect_;
    int buildCount_ = 0;
    std::vector<Vertex> drawn_;  // kept to spare an allocation each frame
};

}  // namespace rt
