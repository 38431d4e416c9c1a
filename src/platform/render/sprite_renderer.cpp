/*
 * Carries the four corners of a sprite's image through its object's transform, to world units for
 * the bounds and on to target pixels for drawing.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/core/object.hpp"

namespace rt {

std::array<Vec2, 4> SpriteRenderer::LocalCorners() const {
    const Vec2 size = sprite_->SizeInUnits();
    const float left = -sprite_->pivot.x * size.x, bottom = -sprite_->pivot.y * size.y;
    const float right = left + size.x, top = bottom + size.y;
    // Flipping negates coordinates about the pivot. With a width of 2 and pivot x of 0.25, left
    // and right are -0.5 and 1.5, flipped 0.5 and -1.5; the corner order still follows the image.
    const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    return {Vec2{left * sx, bottom * sy}, Vec2{right * sx, bottom * sy}, Vec2{right * sx, top * sy},
            Vec2{left * sx, top * sy}};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Affine2 toWorld = Affine2::Of(GetObject());
    if (!sprite_) return {toWorld.origin, toWorld.origin};
    std::array<Vec2, 4> corners = LocalCorners();
    for (Vec2& corner : corners) corner = toWorld.Apply(corner);
    return Bounds::Around(corners);
}

void SpriteRenderer::Draw(Graphics& graphics, const Affine2& worldToTarget) {
    if (!sprite_ || !sprite_->texture) return;
    const Affine2 toTarget = worldToTarget.After(Affine2::Of(GetObject()));
    std::array<Vec2, 4> corners = LocalCorners();
    for (Vec2& corner : corners) corner = toTarget.Apply(corner);
    graphics.DrawSprite(*sprite_, corners, GetColor());
}

}  // namespace rt
