// The cost of one headless frame: the bare loop, and a busy scene of idle
// behaviours with tweens running.
#include <benchmark/benchmark.h>

#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Idle : rt::Behaviour {
    void Update() override {}
};

// Breathes in and out for ever, so the number of tweens holds however long the run.
void Breathe(rt::Tweens& tweens, rt::Object& target) {
    const rt::Vec3 to = target.LocalScale().x > 1.1f ? rt::Vec3::One() : rt::Vec3(1.2f, 1.2f, 1.2f);
    tweens.ScaleTo(target, to, 2.0f,
                   {.name = "Breathe", .ease = rt::Ease::EaseInOutSine,
                    .onComplete = [&tweens, &target] { Breathe(tweens, target); }});
}

void BM_HeadlessFrame_Empty(benchmark::State& state) {
    rt::World world;
    for (auto _ : state) world.RunFrame(kFrameSeconds);
}
BENCHMARK(BM_HeadlessFrame_Empty);

void BM_HeadlessFrame_1000IdleBehaviours_100Tweens(benchmark::State& state) {
    rt::World world;
    rt::Tweens& tweens = rt::Tweens::Of(world);
    for (int i = 0; i < 1000; ++i) {
        rt::Object& object = world.CreateObject("idle");
        object.AddComponent<Idle>();
        if (i % 10 == 0) Breathe(tweens, object);
    }
    world.RunFrame(kFrameSeconds);  // every Start runs before timing begins
    for (auto _ : state) world.RunFrame(kFrameSeconds);
    state.counters["tweens"] = static_cast<double>(tweens.RunningCount());
}
BENCHMARK(BM_HeadlessFrame_1000IdleBehaviours_100Tweens);

}  // namespace
