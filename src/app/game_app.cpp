#include "app/game_app.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fmt/format.h>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/record_upload.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/system_info.hpp"
#include "platform/world.hpp"

namespace {

std::atomic<bool> quitRequested = false;

void RequestQuit(int) { quitRequested = true; }

// Keeps real frames at the headless frame length, as vsync would.
void RunRealTime(rt::World& world) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(world.HeadlessFrameSeconds());
    auto next = Clock::now();
    auto last = next;
    while (!quitRequested) {
        const auto now = Clock::now();
        world.RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        next += std::chrono::duration_cast<Clock::duration>(frame);
        std::this_thread::sleep_until(next);
    }
}

// Server addresses given on the command line become settings, so later starts keep them.
void StoreServerSettings(const GameOptions& options, rt::SettingsStore& settings) {
    if (options.configServer) settings.SetString(DataManager::kConfigServerSettingKey, *options.configServer);
    if (options.uploadEndpoint) settings.SetString(data::RecordUploader::kEndpointSettingKey, *options.uploadEndpoint);
}

// The permanent managers of the game scene.
void BuildGameScene(rt::World& world) {
    world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
    world.CreateObject("DataManager").AddComponent<DataManager>();
    world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
}

}  // namespace

int RunGame(const GameOptions& options) {
    if (!options.dataDir.empty()) rt::SystemInfo::SetPersistentFolder(options.dataDir);
    rt::SettingsStore settings(rt::SettingsStore::DefaultFile(rt::SystemInfo::PersistentFolder()));
    rt::SettingsStore::SetCurrent(&settings);
    StoreServerSettings(options, settings);

    rt::World world;
    BuildGameScene(world);

    rt::Log::Info(fmt::format("Tallomir {} on {}, headless", rt::SystemInfo::AppVersion(),
                              rt::SystemInfo::PlatformName()));
    if (options.frames) {
        world.RunFrames(*options.frames);
    } else {
        std::signal(SIGINT, RequestQuit);
        std::signal(SIGTERM, RequestQuit);
        rt::Log::Info("Running the headless loop; press Ctrl+C to quit");
        RunRealTime(world);
    }
    world.NotifyQuit();
    settings.Flush();
    rt::Log::Info(fmt::format("Stopped after {} frames", world.Time().FrameCount()));
    return 0;
}
