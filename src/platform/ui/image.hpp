#pragma once
// A sprite on the UI, tinted by its colour; without a sprite, a plain
// coloured rectangle. Simple images stretch the sprite over the rect (or fit
// it keeping its aspect); filled ones show part of it (see FilledArea), for
// progress bars and round timers.

#include "platform/ui/graphic.hpp"
#include "platform/render/graphics.hpp"
#include "platform/ui/ui_fill.hpp"

namespace rt {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite);
    /// Sizes the rect to the sprite's pixels (at 100 pixels per unit), pinning the anchors together.
    void SetNativeSize();
    /// Fits the sprite in the rect at its own aspect ratio, placed by the rect's pivot.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    Type GetType() const { return type_; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin);
    /// 0..1, clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);

protected:
    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* MainTexture() const override { return sprite_ ? sprite_->texture.get() : nullptr; }

private:
    RectF DrawnRect() const;
    RectF SpriteUv() const;

    SpriteRef sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

}  // namespace rt
