#pragma once
// A sprite in the world: its image drawn about its pivot at pixelsPerUnit
// pixels a unit, through its object's full transform (position, rotation
// and scale of the whole parent chain; a negative x scale mirrors it).
// flipX and flipY mirror the image about the pivot without touching the
// transform. A sprite without a texture (loaded with no device) draws nothing.

#include <array>

#include "platform/render/graphics.hpp"
#include "platform/render/renderer.hpp"

namespace rt {

class SpriteRenderer : public Renderer {
public:
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    /// The box round the drawn image in world units; a point at the object's
    /// position without a sprite.
    Bounds WorldBounds() const override;
    void Draw(Graphics& graphics, const Affine2& worldToTarget) override;

private:
    /// The image's corners in the object's local space: bottom-left,
    /// bottom-right, top-right, top-left of the image.
    std::array<Vec2, 4> LocalCorners() const;

    SpriteRef sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace rt
