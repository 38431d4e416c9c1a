/*
 * Replaces the polygon's points, then reports the shape change; shapes are added from the points
 * held then.
 */
#include "platform/physics/polygon_collider2d.hpp"

#include "platform/physics/collider_shapes.hpp"

namespace rt {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::AddShapes(ColliderShapes& shapes) const { shapes.AddPolygon(points_); }

}  // namespace rt
