/*
 * Builds the mesh of a sprite or plain rectangle. The setters only store a value and mark the mesh
 * dirty; the next Mesh() call then reaches PopulateMesh, which combines the drawn rect, the
 * sprite's texture region and, for filled images, the outline of the visible part.
 */
#include "platform/ui/image.hpp"

#include "platform/ui/rect_transform.hpp"

namespace rt {
namespace {

// Sprites are laid out at this many pixels per unit, so one sprite pixel is one canvas unit.
constexpr float kReferencePixelsPerUnit = 100;

// Sets a field and marks the mesh dirty when the value changes.
template <class T>
void Change(T& field, T value, Graphic& graphic) {
    // Setting the same value every frame therefore costs no rebuild.
    if (field == value) return;
    field = value;
    graphic.SetVerticesDirty();
}

}  // namespace

void Image::SetSprite(SpriteRef sprite) { Change(sprite_, std::move(sprite), *this); }
void Image::SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve, *this); }
void Image::SetType(Type type) { Change(type_, type, *this); }
void Image::SetFillMethod(FillMethod method) { Change(fillMethod_, method, *this); }
void Image::SetFillOrigin(FillOrigin origin) { Change(fillOrigin_, origin, *this); }
// Clamped before the comparison, so 1.5 on an already full image changes nothing.
void Image::SetFillAmount(float amount) { Change(fillAmount_, Clamp01(amount), *this); }
void Image::SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise, *this); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    // A sprite 200 pixels wide at 50 pixels per unit becomes 200 * (100 / 50) = 400 canvas units
    // wide.
    rect.SetSizeDelta(sprite_->SizeInPixels() * (kReferencePixelsPerUnit / sprite_->pixelsPerUnit));
}

RectF Image::DrawnRect() const {
    RectF rect = GetRectTransform().Rect();
    if (!preserveAspect_ || !sprite_) return rect;
    const Vec2 spriteSize = sprite_->SizeInPixels();
    // Guards both divisions below; an empty rect or sprite has no aspect to keep.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.w == 0 || rect.h == 0) return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    const Vec2 pivot = GetRectTransform().Pivot();
    // The rect is too broad, so its height decides. A square sprite in a 200 × 100 rect gets width
    // 100, and with pivot 0.5 the left edge moves in by 50.
    if (rect.w / rect.h > spriteAspect) {
        const float width = rect.h * spriteAspect;
        rect.x += (rect.w - width) * pivot.x;
        rect.w = width;
    } else {
        const float height = rect.w / spriteAspect;
        rect.y += (rect.h - height) * pivot.y;
        rect.h = height;
    }
    return rect;
}

RectF Image::SpriteUv() const {
    const Texture* texture = MainTexture();
    // Without a sprite MainTexture is null, so this return also keeps sprite_ from being
    // dereferenced below.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    const RectF& source = sprite_->source;
    return {source.x / width, source.y / height, source.w / width, source.h / height};
}

void Image::PopulateMesh(UiMesh& mesh) const {
    const RectF rect = DrawnRect();
    const RectF uv = SpriteUv();
    if (type_ == Type::Simple) {
        mesh.AddRect(rect, GetColor(), uv);
        return;
    }
    const std::vector<Vec2> area = FilledArea(fillMethod_, fillOrigin_, fillAmount_, fillClockwise_);
    for (const Vec2 p : area) {
        // Unit-square points onto the rect, and onto the sprite's region with v running down.
        mesh.AddVertex({rect.x + p.x * rect.w, rect.y + p.y * rect.h}, GetColor(),
                       {uv.x + p.x * uv.w, uv.y + (1 - p.y) * uv.h});
    }
    // A fan around the first point: five points give (0,1,2), (0,2,3) and (0,3,4), fewer than
    // three give nothing. The indices start at 0 because Mesh() clears the mesh first.
    for (int i = 1; i + 1 < static_cast<int>(area.size()); ++i) mesh.AddTriangle(0, i, i + 1);
}

}  // namespace rt
