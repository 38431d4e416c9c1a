/*
 * Draws one texture, or the part of it the UV rectangle picks, as a single tinted quad over the
 * rect; setting an equal value leaves the mesh alone.
 */
#include "platform/ui/raw_image.hpp"

#include "platform/ui/rect_transform.hpp"

namespace rt {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(RectF uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(UiMesh& mesh) const {
    if (texture_) mesh.AddRect(GetRectTransform().Rect(), GetColor(), uvRect_);
}

}  // namespace rt
