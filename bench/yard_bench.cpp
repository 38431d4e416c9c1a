// The car yard's frame with twelve parked cars paying their income: the
// record's timers, the payouts with their floating labels, the labels'
// refresh and the record's save, which the yard makes every frame. Without
// drawing (goal: at most 2 % of the 60 fps budget, "of_budget" ≤ 0.02) and
// drawn headless at 540 × 960 by the software renderer (goal: at most a
// quarter of the budget, as a race's frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/yard_scene.hpp"
#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/core/world.hpp"
#include "platform/render/graphics.hpp"
#include "platform/render/render_system.hpp"
#include "support/yard_records.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"
#include "headless_device.hpp"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Long enough for every car to have paid, so labels are on screen while timing.
constexpr int kWarmUpFrames = 300;

// Twelve cars paying, one of each of the first twelve levels.
data::UserData TwelveCars() { return yard_test::Yard({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); }

class YardScene {
public:
    YardScene() {
        sandbox_.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(TwelveCars()));
        world.emplace();
        BuildYard(*world);
        const DataManager* data = DataManager::Instance();
        world->RunUntil([data] { return data->init(); }, 600);
    }

    rt::testing::ScopedSandbox sandbox_{"yard-bench"};
    rt::testing::SilencedLog silenced_;
    std::optional<rt::World> world;  // after the sandbox: it closes before the store it writes to
};

void TimeFrames(benchmark::State& state, rt::World& world, rt::Graphics* graphics) {
    // As the app loop draws a frame: the render pass clears the output once.
    rt::RenderSystem::Of(world).SetOutputBackground(rt::Color::Black());
    const auto frame = [&] {
        world.RunFrame(kFrameSeconds);
        if (graphics) graphics->Present();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const int rasterisedBefore = graphics ? graphics->RasterisedTextCount() : 0;
    std::chrono::duration<double> elapsed{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    state.counters["of_budget"] = elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
    if (graphics) state.counters["texts_rasterised"] = graphics->RasterisedTextCount() - rasterisedBefore;
    state.SetLabel(graphics ? "goal: of_budget <= 0.25" : "goal: of_budget <= 0.02");
}

void BM_YardFrame_TwelveCars_NoDrawing(benchmark::State& state) {
    YardScene scene;
    TimeFrames(state, *scene.world, nullptr);
}
BENCHMARK(BM_YardFrame_TwelveCars_NoDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_YardFrame_TwelveCars_540x960(benchmark::State& state) {
    const std::unique_ptr<rt::Graphics> graphics = OpenHeadlessDevice(state, 540, 960);
    if (!graphics) return;
    {
        YardScene scene;
        TimeFrames(state, *scene.world, graphics.get());
    }
    rt::Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_YardFrame_TwelveCars_540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
