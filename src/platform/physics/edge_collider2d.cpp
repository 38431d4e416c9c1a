/*
 * Feeds a chain of n points to Box2D as n - 1 edges; with no point or one, nothing is added.
 */
#include "platform/physics/edge_collider2d.hpp"

#include "platform/physics/collider_shapes.hpp"

namespace rt {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::AddShapes(ColliderShapes& shapes) const {
    for (std::size_t i = 1; i < points_.size(); ++i) shapes.AddEdge(points_[i - 1], points_[i]);
}

}  // namespace rt
