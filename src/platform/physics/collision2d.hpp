#pragma once
// What a behaviour learns of a collision between two solid colliders, told
// from its own side: the other collider and body, where they touched, and
// how fast they met.

#include <array>
#include <span>

#include "platform/physics/collider2d.hpp"
#include "platform/core/math.hpp"

namespace rt {

class Object;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;      // the other one
    Rigidbody2D* rigidbody = nullptr;    // the other one's body; null on the ground
    Collider2D* ownCollider = nullptr;   // this side's
    Rigidbody2D* ownRigidbody = nullptr;
    /// Unit length, from the other collider towards this one; zero when the contact ends.
    Vec2 normal;
    std::array<Vec2, 2> points{};  // world space
    int pointCount = 0;            // none when the contact ends
    /// The other's velocity less this side's, as the contact began or ended.
    Vec2 relativeVelocity;

    Object& OtherObject() const { return collider->GetObject(); }
    std::span<const Vec2> Points() const { return {points.data(), static_cast<std::size_t>(pointCount)}; }
};

}  // namespace rt
