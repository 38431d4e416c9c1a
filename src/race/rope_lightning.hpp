#pragma once
// The rope of the lightning cars: a spark bursts at the pin when the rope
// reaches it.

#include "race/rope.hpp"

namespace rt {
class ParticleEmitter;
}  // namespace rt

class RopeLightning : public Rope {
public:
    /// Part of the car's own tree, set by its template; it sends its sparks out in world space.
    rt::ParticleEmitter* pinLightning = nullptr;

    void OnPinAttached() override;
};
