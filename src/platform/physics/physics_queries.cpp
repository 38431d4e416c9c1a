// The overlap queries: Box2D's broad phase finds the fixtures whose boxes
// touch the query's box, then an exact shape test keeps those that really
// overlap. Everything lives on the stack.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <array>

#include "platform/core/object.hpp"
#include "platform/physics/physics_box2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace rt {
namespace {

// Collects distinct colliders into the caller's span. Box2D calls ReportFixture per candidate;
// returning true asks for the next one and false ends the search.
class CircleOverlap final : public b2QueryCallback {
public:
    CircleOverlap(Vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results)
        : mask_(mask), results_(results) {
        // The shape's own centre stays at its default of zero, and the transform carries the
        // position.
        circle_.m_radius = radius;
        at_.Set(ToB2(center), 0);
    }

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(*fixture);
        // The cheap tests come first, so the exact overlap test is spared for wrong layers and for
        // colliders already held.
        if (!collider || !mask_.Contains(collider->GetObject().Layer()) || Holds(collider)) return true;
        // Box2D's own fixtures have one child each, so child 0 is the shape.
        if (!b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, at_, fixture->GetBody()->GetTransform())) {
            return true;
        }
        results_[count_++] = collider;
        // Stops once the span is full. The constructor's caller must pass a span with room for
        // one, since the write above comes before this check.
        return count_ < results_.size();
    }

    int Count() const { return static_cast<int>(count_); }

private:
    // An edge collider has a fixture per segment; it counts once.
    bool Holds(const Collider2D* collider) const {
        // Searches just the filled part; what lies beyond count_ is whatever the caller left
        // there.
        const auto found = results_.begin() + static_cast<std::ptrdiff_t>(count_);
        return std::find(results_.begin(), found, collider) != found;
    }

    b2CircleShape circle_;
    b2Transform at_;
    LayerMask mask_;
    std::span<Collider2D*> results_;
    std::size_t count_ = 0;
};

// Keeps the first collider that holds the point and ends the search there; which one that is, when
// several overlap, depends on the order of Box2D's tree.
class PointOverlap final : public b2QueryCallback {
public:
    PointOverlap(Vec2 point, LayerMask mask) : point_(ToB2(point)), mask_(mask) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(*fixture);
        if (!collider || !mask_.Contains(collider->GetObject().Layer()) || !fixture->TestPoint(point_)) return true;
        found_ = collider;
        return false;
    }

    Collider2D* Found() const { return found_; }

private:
    b2Vec2 point_;
    LayerMask mask_;
    Collider2D* found_ = nullptr;
};

b2AABB BoxAround(Vec2 center, float halfSize) {
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{halfSize, halfSize});
    box.upperBound = ToB2(center + Vec2{halfSize, halfSize});
    return box;
}

}  // namespace

int Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results) const {
    // Guards the write in ReportFixture against an empty span, and keeps a negative radius from
    // turning the box inside out.
    if (results.empty() || radius < 0) return 0;
    CircleOverlap query(center, radius, mask, results);
    world_->QueryAABB(&query, BoxAround(center, radius));
    return query.Count();
}

Collider2D* Physics2D::OverlapCircleFirst(Vec2 center, float radius, LayerMask mask) const {
    // A span of one makes the query stop at its first hit.
    std::array<Collider2D*, 1> first{};
    return OverlapCircle(center, radius, mask, first) > 0 ? first[0] : nullptr;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) const {
    PointOverlap query(point, mask);
    // A box of no size still meets the boxes that contain the point.
    world_->QueryAABB(&query, BoxAround(point, 0));
    return query.Found();
}

}  // namespace rt
