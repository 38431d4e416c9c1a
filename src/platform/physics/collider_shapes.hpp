#pragma once
// Builds a collider's fixtures on its body. Each collider kind gives its
// shapes in its object's local space about its offset; the placement takes
// them into the body's space, scaled and mirrored with the object.

#include <span>
#include <vector>

#include "platform/physics/collider_placement.hpp"
#include "platform/core/math.hpp"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace rt {

class ColliderShapes {
public:
    ColliderShapes(b2Body& body, const b2FixtureDef& settings, const Affine2& placement,
                   std::vector<b2Fixture*>& made);

    /// A circle of no size makes no fixture.
    void AddCircle(Vec2 center, float radius);
    /// Box2D keeps the convex hull of 3 to 8 points; other counts, and
    /// points that enclose no area, make no fixture.
    void AddPolygon(std::span<const Vec2> points);
    /// A two-sided segment: a car meets a wall from either side.
    void AddEdge(Vec2 from, Vec2 to);

private:
    void Add(const b2Shape& shape);

    b2Body& body_;
    const b2FixtureDef& settings_;
    Affine2 placement_;
    std::vector<b2Fixture*>& made_;
};

}  // namespace rt
