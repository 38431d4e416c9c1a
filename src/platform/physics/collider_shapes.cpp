/*
 * Places a collider's shapes in its body's space and makes Box2D fixtures of those that have size.
 * The placement is applied before the size is tested, so a box flattened by a zero scale makes no
 * fixture. The fixtures belong to the body; made_ only lists them.
 */
#include "platform/physics/collider_shapes.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/physics_box2d.hpp"

namespace rt {
namespace {

// Box2D welds points closer than this and gives up on slivers thinner than it.
constexpr float kWeldDistance = b2_linearSlop;

// The cross product is twice a triangle's area and the largest over all triples decides, so points
// in a line give 0. A right triangle with both legs 2 slops long comes to 4 slops squared, which
// is not above the limit.
bool EnclosesArea(std::span<const b2Vec2> points) {
    float widest = 0;
    for (std::size_t a = 0; a < points.size(); ++a) {
        for (std::size_t b = a + 1; b < points.size(); ++b) {
            for (std::size_t c = b + 1; c < points.size(); ++c) {
                widest = std::max(widest, std::abs(b2Cross(points[b] - points[a], points[c] - points[a])));
            }
        }
    }
    return widest > 4 * kWeldDistance * kWeldDistance;
}

}  // namespace

// Keeps references to body, settings and made, which must outlive the builder; the placement is
// copied.
ColliderShapes::ColliderShapes(b2Body& body, const b2FixtureDef& settings, const Affine2& placement,
                               std::vector<b2Fixture*>& made)
    : body_(body), settings_(settings), placement_(placement), made_(made) {}

void ColliderShapes::AddCircle(Vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = ToB2(placement_.Apply(center));
    circle.m_radius = radius * placement_.RadiusScale();
    if (circle.m_radius <= 0) return;
    Add(circle);
}

void ColliderShapes::AddPolygon(std::span<const Vec2> points) {
    // The upper bound also keeps the copy below within its fixed array.
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
    std::array<b2Vec2, b2_maxPolygonVertices> placed;
    std::transform(points.begin(), points.end(), placed.begin(),
                   [this](Vec2 p) { return ToB2(placement_.Apply(p)); });
    const std::span<const b2Vec2> corners(placed.data(), points.size());
    if (!EnclosesArea(corners)) return;
    b2PolygonShape polygon;
    // Set builds the hull itself, so corners whose winding a mirrored placement reversed still
    // work.
    polygon.Set(corners.data(), static_cast<int32>(corners.size()));
    Add(polygon);
}

void ColliderShapes::AddEdge(Vec2 from, Vec2 to) {
    const b2Vec2 a = ToB2(placement_.Apply(from));
    const b2Vec2 b = ToB2(placement_.Apply(to));
    if ((b - a).Length() <= kWeldDistance) return;
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    Add(edge);
}

void ColliderShapes::Add(const b2Shape& shape) {
    // Copied because the shape pointer differs per call; CreateFixture clones the shape, so the
    // caller's local may go away afterwards.
    b2FixtureDef def = settings_;
    def.shape = &shape;
    made_.push_back(body_.CreateFixture(&def));
}

}  // namespace rt
