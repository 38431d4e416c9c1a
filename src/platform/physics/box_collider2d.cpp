/*
 * Gives the physics a rectangle as a four-corner polygon and has it rebuilt when the size changes.
 */
#include "platform/physics/box_collider2d.hpp"

#include <array>

#include "platform/physics/collider_shapes.hpp"

namespace rt {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::AddShapes(ColliderShapes& shapes) const {
    const Vec2 half = size_ * 0.5f;
    // Size {2, 1} gives corners at x ±1 and y ±0.5.
    const std::array<Vec2, 4> corners{Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                                      Vec2{-half.x, half.y}};
    shapes.AddPolygon(corners);
}

}  // namespace rt
