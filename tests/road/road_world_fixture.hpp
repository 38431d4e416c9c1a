#pragma once
// A race world for the road's tests: the race's layers, a pool holding every
// road kind and piece, and a road creator. Levels are made up in place, so
// no tables are loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "data/table_records.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/core/world.hpp"
#include "race/race_layers.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "road/segment_templates.hpp"
#include "support/captured_log.hpp"

namespace road_test {

inline data::Level LevelOf(std::vector<int> road, float scale = 1, std::map<int, std::vector<int>> parts = {}) {
    data::Level level;
    level.id = 1;
    level.scale = scale;
    level.roadArr = std::move(road);
    level.partDic = std::move(parts);
    return level;
}

/// Entries of one kind.
inline std::vector<int> Repeated(int code, int count) {
    return std::vector<int>(static_cast<std::size_t>(count), code);
}

inline ::testing::AssertionResult Near(rt::Vec3 actual, rt::Vec3 expected, float tolerance = 1e-3f) {
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Degrees brought into [0, 360), for comparing headings.
inline float Heading(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    const float positive = wrapped < 0 ? wrapped + 360.0f : wrapped;
    return positive >= 359.999f ? 0.0f : positive;
}

class RoadWorldTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    RoadWorldTest() {
        world.Time().SetFixedDeltaTime(kStep);
        world.SetHeadlessFrameSeconds(kStep);
        InstallRaceLayers(world);
        pool = &world.CreateObject("Pool").AddComponent<Quorvane::ObjectPooler>();
        pool->ItemsToPool = RoadPoolRows();
        creator = &world.CreateObject("Roads").AddComponent<RoadCreator>();
        world.RunFrames(1);
    }

    template <class T>
    T& Take() {
        T* road = pool->GetPooledObject<T>();
        EXPECT_NE(road, nullptr);
        return *road;
    }

    RoadObject& Road(std::size_t index) const { return *creator->ActiveRoads().at(index); }

    /// Gives the physics a step, so that moved colliders stand where their objects are.
    void SettlePhysics() { world.RunFrames(1); }

    rt::Physics2D& Physics() { return *world.GetSystem<rt::Physics2D>(); }

    /// Whether a collider of this segment on that layer (and with that tag, when
    /// given) lies under a circle at the world point; other copies may lie there too.
    bool SegmentColliderAt(const RoadObject& road, rt::Vec2 point, float radius, const char* layer,
                           const char* tag = nullptr) {
        std::array<rt::Collider2D*, 8> found{};
        const int count = Physics().OverlapCircle(point, radius, Physics().Layers().Mask({layer}), found);
        return std::any_of(found.begin(), found.begin() + count, [&](const rt::Collider2D* collider) {
            const rt::Object& object = collider->GetObject();
            return object.IsChildOf(&road.GetObject()) && (!tag || object.CompareTag(tag));
        });
    }

    rt::testing::CapturedLog log;
    rt::World world;
    Quorvane::ObjectPooler* pool = nullptr;
    RoadCreator* creator = nullptr;
};

}  // namespace road_test
