// Overlap queries: exact shapes, layer masks, triggers, the caller's buffer,
// and no allocation per query.
#include <gtest/gtest.h>

#include <array>

#include "physics_fixture.hpp"
#include "platform/physics/polygon_collider2d.hpp"
#include "support/allocation_counter.hpp"

namespace {

using physics_test::PhysicsTest;
using rt::LayerMask;
using rt::Vec2;

// Places a few colliders in a physics world and checks which of them the circle and point queries
// report. Posts are circles made by one helper, and another sends a circle query into a shared
// eight-slot buffer, whose first entry tests compare by address with the collider they made.
// Several tests query right after making or changing an object, with no step between, so such
// changes must be visible to queries at once.
class QueryTest : public PhysicsTest {
protected:
    rt::Collider2D& Post(const char* name, Vec2 at, int layer, bool trigger = false) {
        rt::Object& object = Thing(name, at);
        object.SetLayer(layer);
        auto& shape = object.AddComponent<rt::CircleCollider2D>(0.5f);
        shape.SetIsTrigger(trigger);
        return shape;
    }
    // Overwrites found from the front, so read an entry only after checking the count of the call
    // that filled it. The count cannot pass the buffer's eight slots.
    int Count(Vec2 center, float radius, LayerMask mask) { return physics.OverlapCircle(center, radius, mask, found); }

    std::array<rt::Collider2D*, 8> found{};
};

TEST_F(QueryTest, ShapeMustReallyOverlapNotJustItsBox) {
    rt::Object& plank = Thing("plank", {0, 0});
    auto& shape = plank.AddComponent<rt::BoxCollider2D>(Vec2{6, 0.2f});
    plank.SetRotation(45);
    Steps(1);
    // (2, 0) lies inside the plank's bounding box but well off the plank.
    EXPECT_EQ(Count({2, 0}, 0.3f, LayerMask::Everything()), 0);
    EXPECT_EQ(Count({1.5f, 1.5f}, 0.3f, LayerMask::Everything()), 1);
    EXPECT_EQ(found[0], &shape);
    // The point is 0.7 / √2, about 0.49, from the plank's centre line, and so about 0.39 from its
    // edge: radius 0.3 misses and 0.6 reaches.
    EXPECT_EQ(Count({1.2f, 1.9f}, 0.3f, LayerMask::Everything()), 0);
    EXPECT_EQ(Count({1.2f, 1.9f}, 0.6f, LayerMask::Everything()), 1);
}

TEST_F(QueryTest, MaskPicksLayersAndTriggersCount) {
    auto& fling = Post("fling", {0, 0}, flingGuide, true);
    auto& wall = Post("wall", {0.5f, 0}, road);
    // Radius 1 reaches both posts, so the mask alone decides what is found.
    EXPECT_EQ(Count({0, 0}, 1, LayerMask::Of(flingGuide)), 1);
    EXPECT_EQ(found[0], &fling);
    EXPECT_EQ(Count({0, 0}, 1, LayerMask::Of(road)), 1);
    EXPECT_EQ(found[0], &wall);
    EXPECT_EQ(Count({0, 0}, 1, LayerMask::Of(flingGuide) | LayerMask::Of(road)), 2);
    EXPECT_EQ(Count({0, 0}, 1, LayerMask::Of(overRoad)), 0);
    EXPECT_EQ(Count({0, 0}, 1, LayerMask{}), 0);

    // The layer is read as it is now.
    fling.GetObject().SetLayer(overRoad);
    EXPECT_EQ(Count({0, 0}, 1, LayerMask::Of(overRoad)), 1);
}

TEST_F(QueryTest, ResultsStopAtTheBuffersSize) {
    for (int i = 0; i < 5; ++i) Post("post", {0.1f * static_cast<float>(i), 0}, road);
    EXPECT_EQ(Count({0, 0}, 1, LayerMask::Everything()), 5);
    std::array<rt::Collider2D*, 2> two{};
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, LayerMask::Everything(), two), 2);
    // Which two of the five are returned is left open; they only have to differ.
    EXPECT_NE(two[0], two[1]);
    // An empty buffer gives 0 though five posts overlap: the result counts what was stored, not
    // what was there.
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, LayerMask::Everything(), {}), 0);
    EXPECT_NE(physics.OverlapCircleFirst({0, 0}, 1, LayerMask::Everything()), nullptr);
    EXPECT_EQ(physics.OverlapCircleFirst({9, 9}, 1, LayerMask::Everything()), nullptr);
}

TEST_F(QueryTest, WallChainIsFoundOnce) {
    rt::Object& wall = Thing("wall", {0, 0});
    auto& chain = wall.AddComponent<rt::EdgeCollider2D>(std::vector<Vec2>{{-1, 0}, {0, 0}, {1, 0}, {1, 1}});
    // The circle touches all three segments, yet they belong to one collider and must fill one
    // slot.
    EXPECT_EQ(Count({0.5f, 0}, 2, LayerMask::Everything()), 1);
    EXPECT_EQ(found[0], &chain);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}, LayerMask::Everything()), nullptr);  // a chain holds no area
}

TEST_F(QueryTest, PointQueryFindsTheShapeThatHoldsIt) {
    auto& post = Post("post", {0, 0}, road);
    rt::Object& triangle = Thing("triangle", {5, 0});
    auto& shape = triangle.AddComponent<rt::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(physics.OverlapPoint({0.3f, 0.3f}, LayerMask::Everything()), &post);
    EXPECT_EQ(physics.OverlapPoint({0.3f, 0.3f}, LayerMask::Of(car)), nullptr);
    EXPECT_EQ(physics.OverlapPoint({5.5f, 0.5f}, LayerMask::Everything()), &shape);
    // In the triangle's own space this is (1.5, 1.5): inside its 2 × 2 box, but past the slanted
    // side, where x + y = 2.
    EXPECT_EQ(physics.OverlapPoint({6.5f, 1.5f}, LayerMask::Everything()), nullptr);
}

TEST_F(QueryTest, DisabledAndHiddenCollidersAreNotFound) {
    auto& post = Post("post", {0, 0}, road);
    rt::Object& parked = Body("parked", {3, 0});
    parked.AddComponent<rt::BoxCollider2D>();

    post.SetEnabled(false);
    parked.SetActive(false);
    // One collider is switched off itself, the other through its object; both ways must hide it.
    EXPECT_EQ(Count({0, 0}, 0.5f, LayerMask::Everything()), 0);
    EXPECT_EQ(Count({3, 0}, 0.5f, LayerMask::Everything()), 0);

    post.SetEnabled(true);
    parked.SetActive(true);
    EXPECT_EQ(Count({0, 0}, 0.5f, LayerMask::Everything()), 1);
    EXPECT_EQ(Count({3, 0}, 0.5f, LayerMask::Everything()), 1);
}

TEST_F(QueryTest, QueriesAllocateNothing) {
    // Even posts are on flingGuide, one unit from their road neighbours, so a radius of 3 meets at
    // most four guides and found never fills.
    for (int i = 0; i < 50; ++i) Post("post", {static_cast<float>(i), 0}, i % 2 ? road : flingGuide, i % 3 == 0);
    Steps(1);
    const LayerMask guides = LayerMask::Of(flingGuide);
    Count({10, 0}, 3, guides);  // any first-use set-up happens here

    const long before = rt::testing::AllocationsOnThisThread();
    int seen = 0;
    for (int i = 0; i < 100; ++i) {
        const Vec2 at{static_cast<float>(i % 50), 0};
        seen += Count(at, 3, guides);
        seen += physics.OverlapCircleFirst(at, 0.5f, guides) ? 1 : 0;
        seen += physics.OverlapPoint(at, LayerMask::Everything()) ? 1 : 0;
    }
    EXPECT_EQ(rt::testing::AllocationsOnThisThread() - before, 0);
    // Guards against passing by finding nothing: each radius-3 query meets at least two guides, so
    // 100 rounds give well over 100.
    EXPECT_GT(seen, 100);
}

}  // namespace
