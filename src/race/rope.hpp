#pragma once
// A car's rope: a picture on a child of the car that points from the car to
// the target pin and stretches to reach it. On the first frame of a hold it
// shoots out over 0.08 s; after that it follows the pin's distance frame by
// frame. The player's rope is yellow, the others' a faint grey.
//
// The rope's object turns so that its up points at the pin; the picture and
// its shadow are its children and grow from the car upwards (their sprites'
// pivots sit at the bottom edge).

#include <string_view>

#include "foundation/base_behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class SpriteRenderer;
}  // namespace rt

class Pin;

class Rope : public Quorvane::BaseBehaviour {
public:
    static constexpr rt::Color kPlayerColor{255 / 255.0f, 241 / 255.0f, 89 / 255.0f, 1};
    static constexpr rt::Color kOtherColor{127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 127 / 255.0f};
    static constexpr float kPlayerShadowAlpha = 103.0f / 255.0f;
    static constexpr float kOtherShadowAlpha = 0.1f;
    static constexpr float kShootSeconds = 0.08f;
    static constexpr rt::Vec3 kShadowOffset{0, -0.09f, 0};

    // Parts of the car's own tree, set by its template.
    rt::SpriteRenderer* ropeSprite = nullptr;
    rt::SpriteRenderer* ropeShadow = nullptr;

    bool IsPlayer() const { return isPlayer; }
    void SetIsPlayer(bool player);

    /// Points the rope at the pin; the first call of a hold shoots it out.
    void CalculateForPin(Pin& pin, bool isFirst);
    /// Does nothing: the fling has no effect of its own.
    virtual void PlayRopeFling() {}
    /// Pulls the rope back in.
    virtual void Hide() { AnimateToCar(); }
    /// The rope has reached the pin.
    virtual void OnPinAttached();

    void AnimateToPin(float height);
    void UpdateHeight(float height);
    void AnimateToCar();
    void ChangeSortingLayer(std::string_view sortingLayer);

    /// The rope's drawn length now.
    float Height() const;
    float AnimatedHeight() const { return animatedHeight; }
    Pin* PinToConnect() const;

    void Update() override;

private:
    bool isPlayer = false;
    float animatedHeight = 0;
    rt::Ref<Pin> pinToConnect;
};
