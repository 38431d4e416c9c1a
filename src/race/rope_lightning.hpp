#pragma once
// The rope of the lightning cars: a spark bursts at the pin when the rope
// reaches it. The player's crackles while it holds the pin, from the moment
// it reaches it until it is pulled in or hidden with its car.

#include "race/rope.hpp"

namespace rt {
class ParticleEmitter;
}  // namespace rt

class RopeLightning : public Rope {
public:
    static constexpr float kShockFadeSeconds = 0.2f;

    /// Part of the car's own tree, set by its template; it sends its sparks out in world space.
    rt::ParticleEmitter* pinLightning = nullptr;

    void OnPinAttached() override;
    void Hide() override;
    /// A wrecked car's rope goes with the car, and a pooled car's too.
    void OnDisable() override;

private:
    void StopShock() const;
};
