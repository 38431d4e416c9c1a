#pragma once
// A chain of line segments through its points, about its offset: the road's
// walls. Each segment meets from both sides, and a body touching several
// segments of one chain still counts as one contact with the collider.

#include <utility>
#include <vector>

#include "platform/physics/collider2d.hpp"

namespace rt {

class EdgeCollider2D : public Collider2D {
public:
    explicit EdgeCollider2D(std::vector<Vec2> points = {}) : points_(std::move(points)) {}

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

private:
    void AddShapes(ColliderShapes& shapes) const override;

    std::vector<Vec2> points_;
};

}  // namespace rt
