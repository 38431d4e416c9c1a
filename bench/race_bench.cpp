// A full race at its heaviest: the longest shipped level with eight computer
// cars and the autopilot playing the player's car, headless. One iteration is
// one frame of the race under way. Reports how many seconds of race the
// machine simulates per second, and the frame's cost split into the drivers,
// the cars' own steps, physics, the ranking and the HUD (microseconds per
// frame, each part its own time only). Read them as shares of a frame.
//
// The race is heard on the silent back end, the player's tyres screeching
// (past the yard's tutorial); sound_us is the time in the sound's own code.
// The same race with the sound switched off, and with the SoundManager taken
// out of the scene, gives what sound costs a frame as the ratios of the
// totals. (Without a manager each sound call looks for one through the whole
// scene, which a race with its manager never does.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/system/random.hpp"
#include "platform/core/world.hpp"
#include "race/game_manager.hpp"
#include "platform/audio/audio.hpp"
#include "race/race_profiler.hpp"
#include "app/race_scene.hpp"
#include "services/sound_manager.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"
#include "physics_stopwatch.hpp"

namespace {

constexpr int kComputerCars = 8;
// Long enough for the whole field to spread along the road, short enough
// for the longest level's race to be still running at the end.
constexpr int kRaceFrames = 3000;
constexpr std::uint64_t kSeed = 20261223;
// The player's tyres screech only once the yard's tutorial has begun.
constexpr int kPastTheYardTutorial = 3;

// The audio's own frame step (players whose clip ended go idle) is timed by
// two systems on either side of it; the sound calls and the emitters time
// themselves.
class AudioStopwatchStart : public rt::WorldSystem {
public:
    void BeginFrame(rt::World&) override {
        if (RaceProfiler* profiler = RaceProfiler::Current()) profiler->Begin(RacePart::Sound);
    }
};

class AudioStopwatchStop : public rt::WorldSystem {
public:
    void BeginFrame(rt::World&) override {
        if (RaceProfiler* profiler = RaceProfiler::Current()) profiler->End();
    }
};

// The longest level, its field made up to eight computer cars of the
// player's own car: every `ai` entry names the player's car.
int PrepareLongestLevel(DataManager& data) {
    data::Level& level = *std::ranges::max_element(data.tables.levels, {}, [](const data::Level& candidate) {
        return candidate.roadArr.size();
    });
    level.npc.clear();
    level.ai.assign(kComputerCars, 0);
    return level.id;
}

enum class Sound { Heard, SwitchedOff, NoManager };

class RaceBench {
public:
    explicit RaceBench(Sound sound) {
        rt::Random::Shared().Seed(kSeed);  // the same field and drivers every run
        world_.AddSystem<AudioStopwatchStart>();
        world_.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        world_.AddSystem<AudioStopwatchStop>();
        const RaceScene scene = BuildRaceScene(world_);
        if (sound == Sound::NoManager) world_.Destroy(SoundManager::Instance()->GetObject());
        if (sound == Sound::SwitchedOff) SoundManager::SetSoundDisabled(true);
        world_.RunUntil([] { return DataManager::Instance() && DataManager::Instance()->init(); }, 600);
        DataManager::Instance()->userData().guideStep = kPastTheYardTutorial;
        AddRaceControls(world_, scene, {.level = PrepareLongestLevel(*DataManager::Instance()), .carId = std::nullopt, .autopilot = true});
        world_.RunUntil([] { return GameManager::Instance()->IsStarted(); }, 600);
        world_.CreateObject("PhysicsStopwatch").AddComponent<bench_support::PhysicsStopwatchStart>();
        world_.AddSystem<bench_support::PhysicsStopwatchStop>();
    }

    rt::World& World() { return world_; }
    bool IsRacing() const { return GameManager::Instance()->IsStarted(); }

private:
    rt::testing::SilencedLog silenced_;  // the race's log lines would drown the figures
    rt::testing::ScopedSandbox sandbox_{"race-bench"};
    rt::World world_;
};

double MicrosecondsPerFrame(RaceProfiler::Clock::duration total, benchmark::IterationCount frames) {
    return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(frames);
}

void RunRace(benchmark::State& state, Sound sound) {
    RaceBench race(sound);
    RaceProfiler profiler;
    RaceProfiler* previous = RaceProfiler::SetCurrent(&profiler);
    const float frameSeconds = race.World().HeadlessFrameSeconds();
    for (auto _ : state) race.World().RunFrame(frameSeconds);
    RaceProfiler::SetCurrent(previous);

    if (!race.IsRacing()) state.SkipWithError("the race ended before the last frame");
    const auto frames = state.iterations();
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(frameSeconds) * static_cast<double>(frames), benchmark::Counter::kIsRate);
    const std::pair<const char*, RacePart> parts[] = {{"drivers_us", RacePart::Drivers},
                                                      {"cars_us", RacePart::Cars},
                                                      {"physics_us", RacePart::Physics},
                                                      {"ranking_us", RacePart::Ranking},
                                                      {"hud_us", RacePart::Hud},
                                                      {"sound_us", RacePart::Sound}};
    for (const auto& [name, part] : parts) state.counters[name] = MicrosecondsPerFrame(profiler.Of(part).time, frames);
    state.counters["rankings_per_frame"] =
        static_cast<double>(profiler.Of(RacePart::Ranking).calls) / static_cast<double>(frames);
}
void BM_Race_LongestLevel_EightComputerCars(benchmark::State& state) { RunRace(state, Sound::Heard); }
BENCHMARK(BM_Race_LongestLevel_EightComputerCars)->Iterations(kRaceFrames)->Unit(benchmark::kMicrosecond);

void BM_Race_LongestLevel_EightComputerCars_SoundSwitchedOff(benchmark::State& state) {
    RunRace(state, Sound::SwitchedOff);
}
BENCHMARK(BM_Race_LongestLevel_EightComputerCars_SoundSwitchedOff)
    ->Iterations(kRaceFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_Race_LongestLevel_EightComputerCars_NoSoundManager(benchmark::State& state) {
    RunRace(state, Sound::NoManager);
}
BENCHMARK(BM_Race_LongestLevel_EightComputerCars_NoSoundManager)
    ->Iterations(kRaceFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
