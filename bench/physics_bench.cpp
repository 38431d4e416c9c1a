// The cost of one physics step in a race-sized scene (9 cars on a ring of 40
// road segments, each with a static body, two wall chains, an entry trigger
// and a guide area), and of one guide query as the drivers make it.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"

namespace {

// Serves both as the fixed step and as the length passed to RunFrame, so one timed frame stands
// for one step.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kSegments = 40;
constexpr int kCars = 9;
constexpr float kSegmentDegrees = 360.0f / kSegments;
// 40 segments of 4 units make a ring 160 round, so the radius is about 25.46.
constexpr float kRingRadius = kSegments * 4.0f / (2 * rt::kPi);  // 4 units of road each
constexpr float kHalfWidth = 2;

// Sits on segments and cars alike, so the sum in Entries is of callbacks received, not of distinct
// crossings.
struct EntryCounter : rt::Behaviour {
    int entries = 0;
    void OnTriggerEnter2D(rt::Collider2D&) override { ++entries; }
};

/// Keeps to its lane round the ring, setting its velocity every step as cars do.
struct LaneDriver : rt::Behaviour {
    float lane = kRingRadius;
    void FixedUpdate() override {
        const rt::Vec2 at = GetObject().Position().xy();
        const rt::Vec2 out = at.Normalized();
        const rt::Vec2 tangent{-out.y, out.x};
        // 8 units/s counter-clockwise, plus an outward speed equal to the lane error: a car 0.5
        // outside its lane is drawn inwards at 0.5 units/s, so a knock fades instead of adding up.
        GetObject().GetComponent<rt::Rigidbody2D>()->SetVelocity(tangent * 8.0f + out * (lane - at.Length()));
    }
};

/// The wall of one segment: an arc at `radius`, in the segment's own space.
std::vector<rt::Vec2> WallArc(float radius) {
    std::vector<rt::Vec2> points;
    for (int i = 0; i <= 4; ++i) {
        // Five points at -4.5, -2.25, 0, 2.25 and 4.5 degrees, so each arc ends where the next
        // segment's begins and the wall has no gaps.
        const float degrees = kSegmentDegrees * (static_cast<float>(i) / 4 - 0.5f);
        const rt::Vec2 onRing = rt::Rotate({radius, 0}, degrees);
        // The segment's origin lies on the ring with x pointing outwards, hence the shift: radius
        // 27.46 puts the middle point at (2, 0).
        points.push_back({onRing.x - kRingRadius, onRing.y});
    }
    return points;
}

class RaceScene {
public:
    RaceScene() : physics_(rt::Physics2D::Of(world_)) {
        world_.Time().SetFixedDeltaTime(kStep);
        rt::PhysicsLayers& layers = physics_.Layers();
        const int carLayer = layers.Add("Car");
        const int roadLayer = layers.Add("Road");
        guideLayer_ = layers.Add("AIFlingGuide");
        // Guides are looked up through the layer mask in GuideQuery, so their layer needs no
        // contacts. It must be set before AddSegment, which uses it.
        layers.IgnoreAllCollisions(guideLayer_);
        for (int i = 0; i < kSegments; ++i) AddSegment(static_cast<float>(i) * kSegmentDegrees, roadLayer);
        // Nine cars 40 degrees apart fill the circle, in lanes -1, 0 and 1 by turns.
        for (int i = 0; i < kCars; ++i) AddCar(static_cast<float>(i) * 40, carLayer, static_cast<float>(i % 3 - 1));
        world_.RunFrame(kStep);  // every Start runs before timing begins
    }

    void Frame() { world_.RunFrame(kStep); }
    int GuideQuery(std::span<rt::Collider2D*> results) {
        // Takes the cars in turn, so the queries are spread round the ring rather than repeated at
        // one spot.
        const rt::Vec2 at = cars_[next_++ % cars_.size()]->Position().xy();
        return physics_.OverlapCircle(at, 0.5f, rt::LayerMask::Of(guideLayer_), results);
    }
    int Entries() const {
        int entries = 0;
        for (const EntryCounter* counter : counters_) entries += counter->entries;
        return entries;
    }

private:
    void AddSegment(float degrees, int layer) {
        rt::Object& segment = world_.CreateObject("segment");
        segment.SetLayer(layer);
        segment.SetPosition({rt::Rotate({kRingRadius, 0}, degrees), 0});
        segment.SetRotation(degrees);
        segment.AddComponent<rt::Rigidbody2D>().SetType(rt::BodyType::Static);
        // The entry strip spans the road's full width, 4 by 0.5, so no lane can pass beside it.
        segment.AddComponent<rt::BoxCollider2D>(rt::Vec2{2 * kHalfWidth, 0.5f}).SetIsTrigger(true);
        counters_.push_back(&segment.AddComponent<EntryCounter>());
        for (float radius : {kRingRadius - kHalfWidth, kRingRadius + kHalfWidth}) {
            world_.CreateObject("wall", &segment).AddComponent<rt::EdgeCollider2D>(WallArc(radius));
        }
        rt::Object& guide = world_.CreateObject("guide", &segment);
        guide.SetLayer(guideLayer_);
        // Local y runs along the road in the driving direction, so the guide covers 0.5 to 1.5
        // ahead, clear of the entry strip.
        guide.SetLocalPosition({0, 1, 0});
        guide.AddComponent<rt::BoxCollider2D>(rt::Vec2{2 * kHalfWidth, 1}).SetIsTrigger(true);
    }

    void AddCar(float degrees, int layer, float laneOffset) {
        rt::Object& car = world_.CreateObject("car");
        car.SetLayer(layer);
        car.SetPosition({rt::Rotate({kRingRadius + laneOffset, 0}, degrees), 0});
        car.SetRotation(degrees);
        auto& body = car.AddComponent<rt::Rigidbody2D>();
        // Only the velocity is steered, so the box keeps its starting heading all the way round.
        body.SetFreezeRotation(true);
        body.SetMass(1);
        car.AddComponent<rt::BoxCollider2D>(rt::Vec2{0.5f, 1});
        // The lane must match the starting radius, or the car would drift sideways from the first
        // step.
        car.AddComponent<LaneDriver>().lane = kRingRadius + laneOffset;
        counters_.push_back(&car.AddComponent<EntryCounter>());
        cars_.push_back(&car);
    }

    // Declared before physics_, which is bound from it in the constructor; the pointers below
    // refer to objects this world owns.
    rt::World world_;
    rt::Physics2D& physics_;
    int guideLayer_ = 0;
    std::vector<rt::Object*> cars_;
    std::vector<EntryCounter*> counters_;
    std::size_t next_ = 0;
};

// The baseline: what a frame costs with no bodies in it.
void BM_PhysicsStep_Empty(benchmark::State& state) {
    rt::World world;
    world.Time().SetFixedDeltaTime(kStep);
    rt::Physics2D::Of(world);
    for (auto _ : state) world.RunFrame(kStep);
}
BENCHMARK(BM_PhysicsStep_Empty);

void BM_PhysicsStep_9Cars40Segments(benchmark::State& state) {
    RaceScene scene;
    // Leaves out entries from the constructor's warm-up frame. At 8 units/s a car meets a new
    // segment about every 30 steps, so nine cars cross about 0.3 a step.
    const int entriesBefore = scene.Entries();
    for (auto _ : state) scene.Frame();
    state.counters["entries/step"] = benchmark::Counter(static_cast<double>(scene.Entries() - entriesBefore),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep_9Cars40Segments);

void BM_GuideQuery_9Cars40Segments(benchmark::State& state) {
    RaceScene scene;
    // Room for a single collider, so a query can hand back one guide at most.
    std::array<rt::Collider2D*, 1> found{};
    int hits = 0;
    // No frame runs in this loop: the cars stand still and the same nine places come round again.
    for (auto _ : state) {
        hits += scene.GuideQuery(found);
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GuideQuery_9Cars40Segments);

}  // namespace
