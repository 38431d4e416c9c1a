// A race's frame against the goals a phone sets it, in process:
//
// - The longest level's race drawn at 540 × 960 by the software renderer, a
//   frame as the app loop makes it (clear, the world's frame, present):
//   "of_budget" is its share of the 60 fps frame; goal ≤ 0.25.
// - The race logic alone (no device) on a road of 300 segments against one
//   of 30, the same field driving the same first stretch: "frame_ratio" and
//   "physics_ratio" are the longer road's cost per frame over the shorter's;
//   goal ≤ 1.2. The field does not drive the same race on both roads for
//   long: on the longer one the player's car stops early, the continue offer
//   freezes the race and the road is laid again. "racing_frame_ratio" and
//   "racing_frames_30/300" count only the frames the race was under way
//   throughout, the cost of driving without that one-off relaying.
// - The same race's world taken down on either road: "teardown_ratio", the
//   longer road's over the shorter's; linear in the road's length, ≤ 10.
// - The longest level's race in the headless loop without a screenshot:
//   "sim_per_wall", simulated seconds per wall second; goal ≥ 1000.
// - The start, as `--race 1` makes it, up to the first race frame shown:
//   the device, the world, the race scene and one frame; goal ≤ 300 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/race_scene.hpp"
#include "data/data_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/world.hpp"
#include "platform/host/app_loop.hpp"
#include "platform/render/graphics.hpp"
#include "platform/render/render_system.hpp"
#include "platform/system/random.hpp"
#include "race/game_manager.hpp"
#include "race/race_profiler.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"
#include "headless_device.hpp"
#include "physics_stopwatch.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLongestLevel = 24;
constexpr std::uint64_t kSeed = 20261225;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;  // the field off the grid, sprites and texts in

// The level's road made `segments` long: its own codes over and over, the
// decorations of its first pieces only, so every length drives the same start.
void SetRoadLength(data::Level& level, int segments) {
    const std::vector<int> codes = level.roadArr;
    level.roadArr.resize(static_cast<std::size_t>(segments));
    for (int k = 0; k < segments; ++k) level.roadArr[static_cast<std::size_t>(k)] = codes[k % codes.size()];
    std::erase_if(level.partDic, [segments](const auto& entry) { return entry.first > std::min(segments, 30); });
}

// A race of `level` under way, its road optionally made `segments` long.
class RaceUnderWay {
public:
    explicit RaceUnderWay(int level, std::optional<int> segments = std::nullopt) {
        rt::Random::Shared().Seed(kSeed);
        rt::World& world = *world_;
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        const RaceScene scene = BuildRaceScene(world);
        world.RunUntil([] { return DataManager::Instance() && DataManager::Instance()->init(); }, 600);
        if (segments) SetRoadLength(DataManager::Instance()->tables.levels.at(static_cast<std::size_t>(level - 1)), *segments);
        AddRaceControls(world, scene, {.level = level, .carId = std::nullopt, .autopilot = true});
        started_ = world.RunUntil([] { return GameManager::Instance()->IsStarted(); }, 600);
        world.CreateObject("PhysicsStopwatch").AddComponent<bench_support::PhysicsStopwatchStart>();
        world.AddSystem<bench_support::PhysicsStopwatchStop>();
    }

    rt::World& World() { return *world_; }
    bool Racing() const { return started_ && GameManager::Instance()->IsStarted(); }
    /// Takes the world down: its objects, then its systems.
    void Close() { world_.reset(); }

private:
    rt::testing::SilencedLog silenced_;
    rt::testing::ScopedSandbox sandbox_{"race-frame-bench"};
    std::optional<rt::World> world_{std::in_place};
    bool started_ = false;
};

void BM_RaceFrame_LongestLevel_Drawn_540x960(benchmark::State& state) {
    const std::unique_ptr<rt::Graphics> graphics = OpenHeadlessDevice(state, 540, 960);
    if (!graphics) return;
    {
        RaceUnderWay race(kLongestLevel);
        // As the app loop draws a frame: the render pass clears the output once.
        rt::RenderSystem::Of(race.World()).SetOutputBackground(rt::Color::Black());
        const auto frame = [&] {
            race.World().RunFrame(race.World().HeadlessFrameSeconds());
            graphics->Present();
        };
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        std::chrono::duration<double> elapsed{};
        for (auto _ : state) {
            const auto start = Clock::now();
            frame();
            elapsed += Clock::now() - start;
        }
        if (!race.Racing()) state.SkipWithError("the race ended before the last frame");
        state.counters["of_budget"] = elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
        state.SetLabel("goal: of_budget <= 0.25");
    }
    rt::Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_RaceFrame_LongestLevel_Drawn_540x960)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

struct LogicCost {
    double frameUs = 0;
    double physicsUs = 0;
    double racingFrameUs = 0;  // over the frames the race was under way throughout
    int racingFrames = 0;
};

// The logic's cost per frame over `frames` frames of the race on a road `segments` long.
std::optional<LogicCost> LogicCostOn(int segments, int frames) {
    RaceUnderWay race(kLongestLevel, segments);
    for (int i = 0; i < kWarmUpFrames; ++i) race.World().RunFrame(race.World().HeadlessFrameSeconds());
    RaceProfiler profiler;
    RaceProfiler* previous = RaceProfiler::SetCurrent(&profiler);
    std::chrono::duration<double, std::micro> total{}, racing{};
    int racingFrames = 0;
    for (int i = 0; i < frames; ++i) {
        const bool racingBefore = race.Racing();
        const auto start = Clock::now();
        race.World().RunFrame(race.World().HeadlessFrameSeconds());
        const auto spent = Clock::now() - start;
        total += spent;
        if (racingBefore && race.Racing()) {
            racing += spent;
            ++racingFrames;
        }
    }
    RaceProfiler::SetCurrent(previous);
    if (!race.Racing() || racingFrames == 0) return std::nullopt;
    return LogicCost{total.count() / frames,
                     std::chrono::duration<double, std::micro>(profiler.Of(RacePart::Physics).time).count() / frames,
                     racing.count() / racingFrames, racingFrames};
}

void BM_RaceLogic_300Against30Segments(benchmark::State& state) {
    constexpr int kFrames = 900;
    std::optional<LogicCost> shortRoad, longRoad;
    for (auto _ : state) {
        shortRoad = LogicCostOn(30, kFrames);
        longRoad = LogicCostOn(300, kFrames);
    }
    if (!shortRoad || !longRoad) {
        state.SkipWithError("a race ended before the last frame");
        return;
    }
    state.counters["frame_us_30"] = shortRoad->frameUs;
    state.counters["frame_us_300"] = longRoad->frameUs;
    state.counters["frame_ratio"] = longRoad->frameUs / shortRoad->frameUs;
    state.counters["physics_ratio"] = shortRoad->physicsUs > 0 ? longRoad->physicsUs / shortRoad->physicsUs : 0;
    state.counters["racing_frames_30"] = shortRoad->racingFrames;
    state.counters["racing_frames_300"] = longRoad->racingFrames;
    state.counters["racing_frame_ratio"] = longRoad->racingFrameUs / shortRoad->racingFrameUs;
    state.SetLabel("goal: frame_ratio <= 1.2");
}
BENCHMARK(BM_RaceLogic_300Against30Segments)->Iterations(1)->Unit(benchmark::kMillisecond);

// The world of a race under way on a road `segments` long taken down, in milliseconds.
double TeardownMsOn(int segments) {
    RaceUnderWay race(kLongestLevel, segments);
    for (int i = 0; i < kWarmUpFrames; ++i) race.World().RunFrame(race.World().HeadlessFrameSeconds());
    const auto start = Clock::now();
    race.Close();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_RaceTeardown_300Against30Segments(benchmark::State& state) {
    double shortRoadMs = 0, longRoadMs = 0;
    for (auto _ : state) {
        shortRoadMs = TeardownMsOn(30);
        longRoadMs = TeardownMsOn(300);
    }
    state.counters["teardown_ms_30"] = shortRoadMs;
    state.counters["teardown_ms_300"] = longRoadMs;
    state.counters["teardown_ratio"] = longRoadMs / shortRoadMs;
    state.SetLabel("goal: teardown_ratio <= 10 (linear in the road)");
}
BENCHMARK(BM_RaceTeardown_300Against30Segments)->Iterations(1)->Unit(benchmark::kMillisecond);

// The longest level's race in the app's headless loop, without a
// screenshot, once it is under way: the loop's own share of the headless
// run (the whole program's, with its start and end, is in program_runs_bench).
void BM_HeadlessLoop_LongestLevel_3000Frames(benchmark::State& state) {
    constexpr int kFrames = 3000;
    double wallSeconds = 0;
    for (auto _ : state) {
        rt::AppLoopOptions options;
        options.headless = true;
        options.frames = kFrames;
        rt::AppLoop loop(options);
        if (!loop.Ready()) break;
        {
            RaceUnderWay race(kLongestLevel);
            const auto start = Clock::now();
            loop.Run(race.World());
            wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!race.Racing()) state.SkipWithError("the race ended before the last frame");
        }
        state.SetIterationTime(wallSeconds);
    }
    if (wallSeconds == 0) return;
    state.counters["sim_per_wall"] = kFrames * (1.0 / 60.0) / wallSeconds;
    state.SetLabel("goal: sim_per_wall >= 1000");
}
BENCHMARK(BM_HeadlessLoop_LongestLevel_3000Frames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The start as the app makes it for `--race 1`, to the first race frame shown.
void BM_StartUp_ToFirstRaceFrame(benchmark::State& state) {
    const rt::testing::SilencedLog silenced;
    double totalMs = 0;
    for (auto _ : state) {
        rt::testing::ScopedSandbox sandbox("start-up-bench");
        const Clock::time_point begin = Clock::now();
        rt::AppLoopOptions options;
        options.headless = true;
        options.frames = 1;
        std::optional<double> shownMs;
        {
            rt::AppLoop loop(options);
            if (!loop.Ready()) break;
            rt::World world;
            world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
            const RaceScene scene = BuildRaceScene(world);
            AddRaceControls(world, scene, {.level = 1, .carId = std::nullopt, .autopilot = true});
            loop.Run(world, {.before = {}, .after = [&](rt::World&, int) {
                                 shownMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                             }});
        }
        if (!shownMs) break;
        state.SetIterationTime(*shownMs / 1000.0);
        totalMs += *shownMs;
    }
    if (totalMs == 0) {
        state.SkipWithError("the start never showed a frame");
        return;
    }
    state.counters["first_race_frame_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.SetLabel("goal: first_race_frame_ms <= 300");
}
BENCHMARK(BM_StartUp_ToFirstRaceFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
