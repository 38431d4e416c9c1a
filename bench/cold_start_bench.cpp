// The game's start from nothing to a home that takes a touch, headless at
// 540 × 960 with the software renderer, no configuration server and no
// network, so the tables come from the packed copies: the device opened, the
// world and the game scene built as the app builds them, then frames until
// the tables are in, the record complete and the yard's board built from it.
// The splash still covers it all then: it stays at least 3 s.
//
// The starts: 0, a player's very first (an empty data folder, the record
// made); 1, a new player's second start in that folder (the record read);
// 2, a returning player past the first level. Either way the yard's board is
// ready behind the splash; as the splash goes a new player's yard starts the
// first race and a returning player's takes touches.
//
// Counters, in milliseconds of wall time, means of the iterations:
// "device_ms" SDL and the headless device; "scene_ms" the services, the
// world and the game scene up to the first frame, of which "tables_ms" the
// permanent managers (the record's start-up, the table loading and the
// record's completion: with no server the tables are in before the first
// frame) and "home_ms" the race scene, the yard and the start-up screens;
// "first_frame_ms" the first frame run and shown; "ready_ms" all of
// it, also the iteration's time. "frames" counts the frames run until ready;
// "of_splash_minimum" is the share of the splash's 3 s minimum taken by the
// work left once the splash's clock runs (from the first frame on).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "app/game_scene.hpp"
#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/host/app_loop.hpp"
#include "platform/system/random.hpp"
#include "platform/system/system_info.hpp"
#include "screens/splash.hpp"
#include "services/sound_manager.hpp"
#include "support/yard_records.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"
#include "yard/main_panel.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Far more frames than the tables take to come in: a start that needs them is broken.
constexpr int kFrameCap = 600;
constexpr double kSplashMinimumMs = Splash::kMinimumSeconds * 1000.0;

enum class Start { FirstEver = 0, SecondOfNewPlayer = 1, ReturningPlayer = 2 };

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct StartFigures {
    double deviceMs = 0;
    double sceneMs = 0;
    double tablesMs = 0;
    double homeMs = 0;
    double firstFrameMs = 0;
    double readyMs = 0;
    double afterFirstFrameStartMs = 0;
    int frames = 0;

    StartFigures& operator+=(const StartFigures& other) {
        deviceMs += other.deviceMs;
        sceneMs += other.sceneMs;
        tablesMs += other.tablesMs;
        homeMs += other.homeMs;
        firstFrameMs += other.firstFrameMs;
        readyMs += other.readyMs;
        afterFirstFrameStartMs += other.afterFirstFrameStartMs;
        frames += other.frames;
        return *this;
    }
};

// What the player meets once the splash goes.
enum class Home { FirstRace, Yard };

Home HomeOf(Start start) { return start == Start::ReturningPlayer ? Home::Yard : Home::FirstRace; }

// The home ready behind the splash: the yard's board built from the record,
// for a new player (who races the first level from it) or a returning one.
// None while the board is not built.
std::optional<Home> HomeNow(rt::World& world) {
    const MainPanel* yard = world.FindObjectOfType<MainPanel>(true);
    const DataManager* data = DataManager::Instance();
    if (!yard || !yard->IsPrepared() || !data) return std::nullopt;
    return data->record.userData.curLvId == 1 ? Home::FirstRace : Home::Yard;
}

// One start as the app makes it, timed until the tables' event has been
// raised (the yard builds its board on it) and that frame shown. None when
// the start never got there, came to another home than `home`, or the
// tables came in late.
std::optional<StartFigures> TimeOneStart(Home home) {
    const Clock::time_point begin = Clock::now();
    rt::AppLoopOptions options;
    options.headless = true;
    options.frames = kFrameCap;
    rt::AppLoop loop(options);
    if (!loop.Ready()) return std::nullopt;
    const Clock::time_point deviceOpen = Clock::now();

    rt::Random::Shared().Seed(1);
    DesktopServices services(rt::SystemInfo::PersistentFolder());
    rt::World world;
    world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
    services.InstallStores(world);
    const Clock::time_point managersBegin = Clock::now();
    AddGameManagers(world);
    const Clock::time_point managersBuilt = Clock::now();
    DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return std::nullopt;
    BuildHome(world);
    const Clock::time_point homeBuilt = Clock::now();
    SoundManager::PlayMusic();

    bool tablesEventRaised = false;
    data->EventDataLoadFish.AddUnowned([&tablesEventRaised] { tablesEventRaised = true; });
    StartFigures figures;
    Clock::time_point firstFrameBegin;
    bool ready = false;
    const rt::FrameHooks hooks{
        .before = [&](rt::World&, int frame) {
            if (frame == 0) firstFrameBegin = Clock::now();
            return true;
        },
        .after = [&](rt::World& shown, int frame) {
            const Clock::time_point now = Clock::now();
            if (frame == 0) figures.firstFrameMs = MsBetween(firstFrameBegin, now);
            if (!tablesEventRaised) return;
            ready = HomeNow(shown) == home;
            figures.readyMs = MsBetween(begin, now);
            figures.afterFirstFrameStartMs = MsBetween(firstFrameBegin, now);
            figures.frames = frame + 1;
            loop.RequestQuit();
        },
    };
    loop.Run(world, hooks);
    if (!ready) return std::nullopt;
    figures.deviceMs = MsBetween(begin, deviceOpen);
    figures.sceneMs = MsBetween(deviceOpen, firstFrameBegin);
    figures.tablesMs = MsBetween(managersBegin, managersBuilt);
    figures.homeMs = MsBetween(managersBuilt, homeBuilt);
    return figures;
}

// The data folder as the start finds it; false when the start before it failed.
bool PrepareFolder(Start start, rt::testing::ScopedSandbox& sandbox) {
    switch (start) {
        case Start::FirstEver: return true;
        case Start::SecondOfNewPlayer:
            if (!TimeOneStart(Home::FirstRace)) return false;
            sandbox.ReopenStore();  // the game closed and starts again
            return true;
        case Start::ReturningPlayer:
            sandbox.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(yard_test::Yard({1, 2})));
            return true;
    }
    return false;
}

void BM_ColdStart(benchmark::State& state) {
    const auto start = static_cast<Start>(state.range(0));
    const rt::testing::SilencedLog silenced;
    StartFigures totals;
    for (auto _ : state) {
        rt::testing::ScopedSandbox sandbox("cold-start-bench");
        const bool prepared = PrepareFolder(start, sandbox);
        const std::optional<StartFigures> figures = prepared ? TimeOneStart(HomeOf(start)) : std::nullopt;
        if (!figures) {
            state.SkipWithError("the start never reached the home it should");
            break;
        }
        state.SetIterationTime(figures->readyMs / 1000.0);
        totals += *figures;
    }
    const auto perStart = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["device_ms"] = perStart(totals.deviceMs);
    state.counters["scene_ms"] = perStart(totals.sceneMs);
    state.counters["tables_ms"] = perStart(totals.tablesMs);
    state.counters["home_ms"] = perStart(totals.homeMs);
    state.counters["first_frame_ms"] = perStart(totals.firstFrameMs);
    state.counters["ready_ms"] = perStart(totals.readyMs);
    state.counters["frames"] = perStart(totals.frames);
    state.counters["of_splash_minimum"] = perStart(totals.afterFirstFrameStartMs / kSplashMinimumMs);
}
BENCHMARK(BM_ColdStart)
    ->ArgName("start")
    ->Arg(static_cast<int>(Start::FirstEver))
    ->Arg(static_cast<int>(Start::SecondOfNewPlayer))
    ->Arg(static_cast<int>(Start::ReturningPlayer))
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
