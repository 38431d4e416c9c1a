#include "app/game_app.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "data/data_manager.hpp"
#include "data/record_upload.hpp"
#include "platform/host/app_loop.hpp"
#include "platform/system/clock.hpp"
#include "platform/system/log.hpp"
#include "platform/system/random.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/ui_tree.hpp"
#include "app/drive_scene.hpp"
#include "app/gallery_scene.hpp"
#include "app/game_scene.hpp"
#include "app/race_scene.hpp"
#include "app/scripted_play.hpp"
#include "platform/audio/audio.hpp"
#include "race/drive_mode.hpp"
#include "race/race_recorder.hpp"
#include "race/race_starter.hpp"
#include "services/sound_manager.hpp"

namespace {

// A headless race played by the autopilot or a script runs as fast as it
// can; it ends with its end screen, long before this many frames.
constexpr int kHeadlessRaceFrameCap = 60 * 60 * 20;

bool IsHeadlessPlayedRace(const GameOptions& options) {
    return options.race && options.headless && (options.autopilot || options.input);
}

rt::AppLoopOptions LoopOptionsOf(const GameOptions& options) {
    rt::AppLoopOptions loop;
    loop.headless = options.headless;
    loop.width = options.windowWidth;
    loop.height = options.windowHeight;
    // A scripted or recorded session runs the frames a replay runs.
    loop.fixedFrames = options.input || options.record;
    loop.frames = options.frames;
    if (!loop.frames && IsHeadlessPlayedRace(options)) loop.frames = kHeadlessRaceFrameCap;
    if (options.screenshot) loop.screenshot = *options.screenshot;
    return loop;
}

// A seed from the clock when the command line gives none, folded into the
// numbers --seed takes so that the printed seed plays the run again. Any
// reading of the clock, one before 1970 included, gives a usable seed.
int SeedOf(const GameOptions& options) {
    if (options.seed) return *options.seed;
    constexpr auto kSeeds = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<int>(ticks % kSeeds + 1);
}

// Server addresses given on the command line become settings, so later starts keep them.
void StoreServerSettings(const GameOptions& options, rt::SettingsStore& settings) {
    if (options.configServer) settings.SetString(DataManager::kConfigServerSettingKey, *options.configServer);
    if (options.uploadEndpoint) settings.SetString(data::RecordUploader::kEndpointSettingKey, *options.uploadEndpoint);
}

// A race or drive the tables cannot give (no such level or car) ends the run;
// the reason is logged.
auto QuitWhenItCannotStart(rt::AppLoop& loop, bool& cannotStart) {
    return [&loop, &cannotStart](const std::string&) {
        cannotStart = true;
        loop.RequestQuit();
    };
}

// A developer's drive of one level; a headless drive ends with its race.
DriveMode& StartDrive(rt::World& world, const GameOptions& options, rt::AppLoop& loop, bool& cannotStart) {
    DriveMode& drive =
        BuildDriveScene(world, {.level = *options.drive, .carId = options.car, .autopilot = options.autopilot});
    drive.onCannotStart = QuitWhenItCannotStart(loop, cannotStart);
    if (options.headless) drive.onRaceOver = [&loop] { loop.RequestQuit(); };
    return drive;
}

// A race against the level's computer drivers, as the car yard will start
// it; a headless race with the autopilot or a script ends with its end screen.
const RaceRecorder& StartRace(rt::World& world, const GameOptions& options, rt::AppLoop& loop, bool& cannotStart) {
    const RaceScene scene = BuildRaceScene(world);
    const RaceControls controls =
        AddRaceControls(world, scene, {.level = *options.race, .carId = options.car, .autopilot = options.autopilot});
    controls.starter->onCannotStart = QuitWhenItCannotStart(loop, cannotStart);
    RaceRecorder& recorder = *controls.recorder;
    if (IsHeadlessPlayedRace(options)) recorder.onRaceOver = [&loop](const RaceSummary&) { loop.RequestQuit(); };
    return recorder;
}

// What is on screen as the run ends, one element a line, for scripts and testers.
void PrintUiTree(rt::World& world) {
    for (const rt::UiElement& element : rt::ListUiElements(rt::UiSystem::Of(world))) {
        fmt::print("{}\n", element.ToJson());
    }
}

// What a run makes current for the whole game (its data folder, its settings
// store) goes back as the run ends, after its world: nothing is left pointing
// at the run's locals.
class RunScope {
public:
    explicit RunScope(const GameOptions& options)
        : dataDirSet_(!options.dataDir.empty()), previousClockOffset_(rt::Clock::Offset()) {
        if (dataDirSet_) rt::SystemInfo::SetPersistentFolder(options.dataDir);
        if (options.clockOffset) rt::Clock::SetOffset(*options.clockOffset);
    }
    ~RunScope() {
        if (settingsSet_) rt::SettingsStore::SetCurrent(previousSettings_);
        if (dataDirSet_) rt::SystemInfo::SetPersistentFolder(std::nullopt);
        rt::Clock::SetOffset(previousClockOffset_);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    void UseSettings(rt::SettingsStore& settings) {
        previousSettings_ = rt::SettingsStore::SetCurrent(&settings);
        settingsSet_ = true;
    }

private:
    bool dataDirSet_;
    bool settingsSet_ = false;
    rt::SettingsStore* previousSettings_ = nullptr;
    double previousClockOffset_;
};

}  // namespace

int RunGame(const GameOptions& options) {
    RunScope run(options);
    // Every random draw of the run (the field's drivers, names and looks, the
    // finish spins) follows from the seed, so a seed plays the same race again.
    const int seed = SeedOf(options);
    rt::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
    rt::SettingsStore settings(rt::SettingsStore::DefaultFile(rt::SystemInfo::PersistentFolder()));
    run.UseSettings(settings);
    StoreServerSettings(options, settings);

    // The loop outlives the world: SDL stops only after everything in the scene let go of it.
    rt::AppLoop loop(LoopOptionsOf(options));
    if (!loop.Ready()) {
        rt::Log::Error("No graphics device; --headless runs without a display");
        return 1;
    }
    // The desktop stand-ins outlive the world, whose facades and overlays use them.
    DesktopServices services(rt::SystemInfo::PersistentFolder());
    rt::World world;
    // A headless run is heard nowhere, and keeps off the machine's sound device.
    if (options.headless) world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
    services.InstallStores(world);
    if (options.gallery) {
        if (!OpenGallery(world)) return 1;
    } else {
        BuildGameScene(world, options);
    }
    bool cannotStart = false;
    const DriveMode* drive = options.drive ? &StartDrive(world, options, loop, cannotStart) : nullptr;
    const RaceRecorder* race = options.race ? &StartRace(world, options, loop, cannotStart) : nullptr;
    // As the car yard will once it has loaded; the pool's rows are all in by now.
    if (!options.gallery) SoundManager::PlayMusic();

    ScriptedPlay scripted(options);
    if (!scripted.Ready()) return 1;

    rt::Log::Info(fmt::format("Tallomir {} on {}, {}", rt::SystemInfo::AppVersion(), rt::SystemInfo::PlatformName(),
                              options.headless ? "headless" : "in a window"));
    const bool screenshotSaved = loop.Run(world, scripted.Hooks());
    rt::Log::Info(fmt::format("Stopped after {} frames", world.Time().FrameCount()));
    if (options.uiTree) PrintUiTree(world);
    if (cannotStart || scripted.Stopped()) return 1;
    if (drive) fmt::print("{}\n", drive->Summary().ToJson());
    if (race && IsHeadlessPlayedRace(options)) {
        RaceSummary summary = race->Summary();
        summary.seed = seed;
        fmt::print("{}\n", summary.ToJson());
        if (!options.frames && !race->IsOver()) return 1;  // the cap came first
    }
    return screenshotSaved ? 0 : 1;
}
