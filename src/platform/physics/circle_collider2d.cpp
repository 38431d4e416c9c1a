/*
 * Gives the physics one circle about the local origin and asks for a rebuild when the radius
 * really changes.
 */
#include "platform/physics/circle_collider2d.hpp"

#include "platform/physics/collider_shapes.hpp"

namespace rt {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AddShapes(ColliderShapes& shapes) const { shapes.AddCircle({0, 0}, radius_); }

}  // namespace rt
