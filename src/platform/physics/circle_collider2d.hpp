#pragma once
// A circle collider, centred on its offset. Under uneven scale the circle
// takes the larger of the two scales.

#include "platform/physics/collider2d.hpp"

namespace rt {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    void AddShapes(ColliderShapes& shapes) const override;

    float radius_;
};

}  // namespace rt
