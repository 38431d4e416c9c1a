#pragma once
// The RainbowCar's paint: the car picture's tint walks round the colour
// wheel. A wreck keeps its black. In a race the hue is the game flow's
// (GameManager::RainbowHue), so every rainbow car shimmers in step; in a
// scene without a game manager (the drive mode) the paint keeps its own clock.

#include "platform/core/behaviour.hpp"

namespace rt {
class SpriteRenderer;
}  // namespace rt

class Car;

class RainbowTint : public rt::Behaviour {
public:
    // Parts of the car's own tree, set by its template.
    rt::SpriteRenderer* picture = nullptr;
    const Car* car = nullptr;
    /// The paint's own clock, when there is no game manager.
    float cyclesPerSecond = 0.5f;
    float saturation = 0.55f;

    float Hue() const { return hue_; }

    void Update() override;

private:
    float hue_ = 0;
};
