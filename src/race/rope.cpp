/*
 * Aims a rope at a pin and stretches its picture and shadow to the distance between them.
 * CalculateForPin measures that distance and either starts a tween or sets the length at once;
 * both ways end in UpdateHeight, which scales the two sprites. When the tween completes,
 * OnPinAttached tells the pin it is connected. AnimateToCar stops the tween by its name and drops
 * the length to zero.
 */
#include "race/rope.hpp"

#include "foundation/angles.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/tweens.hpp"
#include "race/pin.hpp"

namespace {

constexpr const char* kSizeAnimation = "RopeSizeAnimation";

float SpriteHeight(const rt::SpriteRenderer& picture) {
    const rt::SpriteRef& sprite = picture.GetSprite();
    return sprite ? sprite->SizeInUnits().y : 0;
}

// The picture keeps its width; its height is its sprite's stretched by the y scale.
void SetDrawnHeight(rt::SpriteRenderer* picture, float height) {
    if (!picture) return;
    const float spriteHeight = SpriteHeight(*picture);
    // A missing picture sprite counts as height 0 and leaves the scale alone, which also keeps the
    // division below from dividing by zero. A sprite 2 units tall drawn at height 5 gets a y scale
    // of 2.5.
    if (spriteHeight <= 0) return;
    rt::Object& object = picture->GetObject();
    const rt::Vec3 scale = object.LocalScale();
    object.SetLocalScale({scale.x, height / spriteHeight, scale.z});
}

}  // namespace

void Rope::SetIsPlayer(bool player) {
    isPlayer = player;
    if (ropeSprite) ropeSprite->SetColor(player ? kPlayerColor : kOtherColor);
    if (ropeShadow) {
        rt::Color shade = ropeShadow->GetColor();
        shade.a = player ? kPlayerShadowAlpha : kOtherShadowAlpha;
        ropeShadow->SetColor(shade);
    }
}

void Rope::CalculateForPin(Pin& pin, bool isFirst) {
    pinToConnect = &pin;
    const rt::Vec2 from = GetObject().Position().xy();
    const rt::Vec2 to = pin.GetObject().Position().xy();
    const float length = rt::Distance(from, to);
    if (isFirst) {
        AnimateToPin(length);
        PlayRopeFling();
    } else {
        UpdateHeight(length);
    }
    // The picture grows along the object's up, a quarter turn from its x axis, hence the 90
    // degrees taken off.
    GetObject().SetRotation(Quorvane::AngleBetweenVector2(from, to) - 90);
}

void Rope::AnimateToPin(float height) {
    animatedHeight = height;
    // Starting a tween of the same name stops the one still running.
    rt::Tweens::Of(GetWorld()).ValueTo(
        GetObject(), Height(), height, kShootSeconds, [this](float shown) { UpdateHeight(shown); },
        {.name = kSizeAnimation, .ease = rt::Ease::EaseOutSine, .onComplete = [this] { OnPinAttached(); }});
}

void Rope::UpdateHeight(float height) {
    SetDrawnHeight(ropeSprite, height);
    SetDrawnHeight(ropeShadow, height);
}

void Rope::AnimateToCar() {
    // The tween must stop before the length is zeroed, or its next step would stretch the rope
    // again.
    rt::Tweens::Of(GetWorld()).Stop(GetObject(), kSizeAnimation);
    UpdateHeight(0);
}

void Rope::OnPinAttached() {
    if (Pin* pin = pinToConnect.Get()) pin->RopeConnected();
}

void Rope::ChangeSortingLayer(std::string_view sortingLayer) {
    if (ropeSprite) ropeSprite->SetSortingLayerName(sortingLayer);
    if (ropeShadow) ropeShadow->SetSortingLayerName(sortingLayer);
}

float Rope::Height() const {
    if (!ropeSprite) return 0;
    return SpriteHeight(*ropeSprite) * ropeSprite->GetObject().LocalScale().y;
}

Pin* Rope::PinToConnect() const { return pinToConnect.Get(); }

void Rope::Update() {
    // The offset is added in world space, so the shadow stays below the rope whichever way it
    // turns.
    if (ropeShadow) ropeShadow->GetObject().SetPosition(GetObject().Position() + kShadowOffset);
}
