#pragma once
// A convex polygon collider of 3 to 8 points about its offset (the physics
// keeps their convex hull); a concave area is made of several colliders.

#include <utility>
#include <vector>

#include "platform/physics/collider2d.hpp"

namespace rt {

class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {}) : points_(std::move(points)) {}

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

private:
    void AddShapes(ColliderShapes& shapes) const override;

    std::vector<Vec2> points_;
};

}  // namespace rt
