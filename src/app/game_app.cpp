#include "app/game_app.hpp"

#include <fmt/format.h>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/record_upload.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/app_loop.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/system_info.hpp"
#include "platform/world.hpp"

namespace {

rt::AppLoopOptions LoopOptionsOf(const GameOptions& options) {
    rt::AppLoopOptions loop;
    loop.headless = options.headless;
    loop.frames = options.frames;
    if (options.screenshot) loop.screenshot = *options.screenshot;
    return loop;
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

    // The loop outlives the world: SDL stops only after everything in the scene let go of it.
    rt::AppLoop loop(LoopOptionsOf(options));
    if (!loop.Ready()) {
        rt::Log::Error("No graphics device; --headless runs without a display");
        return 1;
    }
    rt::World world;
    BuildGameScene(world);

    rt::Log::Info(fmt::format("Tallomir {} on {}, {}", rt::SystemInfo::AppVersion(), rt::SystemInfo::PlatformName(),
                              options.headless ? "headless" : "in a window"));
    const bool screenshotSaved = loop.Run(world);
    rt::Log::Info(fmt::format("Stopped after {} frames", world.Time().FrameCount()));
    return screenshotSaved ? 0 : 1;
}
