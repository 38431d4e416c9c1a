// One car through the longest shipped level with the autopilot, headless and
// without drawing: how much faster than real time the race runs, what a race
// frame costs, how much of it the car's own steps take (the race profiler's
// "cars" and "drivers" parts), what the same scene costs standing still (a
// race frame less that is the car's and the road's work, their physics
// included), and how many frames of the running race allocate memory.
#include <benchmark/benchmark.h>

#include <chrono>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "app/drive_scene.hpp"
#include "race/drive_mode.hpp"
#include "race/race_host.hpp"
#include "race/race_profiler.hpp"
#include "support/allocation_counter.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"

namespace {

constexpr int kMaxRaceFrames = 60 * 600;

int LongestLevel(const DataManager& data) {
    const data::Level* longest = &data.tables.levels.front();
    for (const data::Level& level : data.tables.levels) {
        if (level.roadArr.size() > longest->roadArr.size()) longest = &level;
    }
    return longest->id;
}

// The game's managers with the packed tables, a settings store of its own and
// the drive of the longest level, ready at the start line.
class DriveScene {
public:
    DriveScene() {
        world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        data = &world.CreateObject("DataManager").AddComponent<DataManager>();
        world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
        world.RunUntil([this] { return data->init(); }, 600);
        level = LongestLevel(*data);
        drive = &BuildDriveScene(world, {.level = level, .carId = 1, .autopilot = true, .logProgress = false});
        world.RunUntil([this] { return drive->IsStarted(); }, 600);
    }

    rt::testing::ScopedSandbox sandbox_{"drive-bench"};
    rt::testing::SilencedLog silenced_;
    rt::World world;  // after the sandbox: it closes before the store and the folder it writes to
    DataManager* data = nullptr;
    DriveMode* drive = nullptr;
    int level = 0;
};

void BM_DriveLongestLevel_Autopilot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DriveScene scene;
        state.ResumeTiming();
        int frames = 0;
        int framesAllocating = 0;
        long allocations = 0;
        RaceProfiler profiler;
        RaceProfiler* previousProfiler = RaceProfiler::SetCurrent(&profiler);
        const auto wallStart = std::chrono::steady_clock::now();
        while (!scene.drive->IsOver() && frames < kMaxRaceFrames) {
            const long before = rt::testing::AllocationsOnThisThread();
            scene.world.RunFrames(1);
            const long made = rt::testing::AllocationsOnThisThread() - before;
            allocations += made;
            framesAllocating += made > 0 ? 1 : 0;
            ++frames;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        RaceProfiler::SetCurrent(previousProfiler);
        state.PauseTiming();
        const auto carTime = profiler.Of(RacePart::Cars).time + profiler.Of(RacePart::Drivers).time;
        const DriveSummary summary = scene.drive->Summary();
        state.counters["level"] = summary.level;
        state.counters["finished"] = summary.finished ? 1 : 0;
        state.counters["crashed"] = summary.crashed ? 1 : 0;
        state.counters["race_s"] = summary.seconds;
        state.counters["sim_s_per_wall_s"] = summary.seconds / wall;
        state.counters["us_per_frame"] = wall * 1e6 / frames;
        state.counters["car_us_per_frame"] = std::chrono::duration<double, std::micro>(carTime).count() / frames;
        state.counters["frames"] = frames;
        state.counters["frames_allocating"] = framesAllocating;
        state.counters["allocations"] = static_cast<double>(allocations);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DriveLongestLevel_Autopilot)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same scene with the race not running: the cars stand, the road lies
// still. A race frame's cost less this one is the car's and the road's.
void BM_DriveLongestLevel_StandingScene(benchmark::State& state) {
    DriveScene scene;
    RaceHost::Withdraw(*scene.drive);
    scene.world.RunFrames(10);
    for (auto _ : state) scene.world.RunFrames(1);
}
BENCHMARK(BM_DriveLongestLevel_StandingScene)->Unit(benchmark::kMicrosecond);

}  // namespace
