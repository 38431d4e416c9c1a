/*
 * Connects the game's static service facades to their desktop implementations and fills a world
 * with managers and screens. Constructing DesktopServices registers the services that need no
 * world; InstallStores adds ads and purchases once there is one, and the destructor clears all
 * five facades. BuildGameScene adds the managers first, then the home, and last an optional
 * autopilot that looks up panels already in the world.
 */
#include "app/game_scene.hpp"

#include "app/game_app.hpp"
#include "app/race_scene.hpp"
#include "app/race_scene_parts.hpp"
#include "app/start_up.hpp"
#include "app/yard_scene.hpp"
#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/services/desktop/desktop_ad_overlay.hpp"
#include "platform/services/desktop/desktop_ad_service.hpp"
#include "platform/services/desktop/desktop_purchase_overlay.hpp"
#include "progression/daily_rewards_manager.hpp"
#include "progression/missions_manager.hpp"
#include "screens/continue_panel.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/ruby_flights.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics.hpp"
#include "services/haptic_manager.hpp"
#include "services/store.hpp"
#include "services/store_page.hpp"
#include "yard/main_panel.hpp"

DesktopServices::DesktopServices(const std::filesystem::path& folder) : analytics_(folder), purchases_(folder) {
    Analytics::SetService(&analytics_);
    Quorvane::Haptic::HapticManager::SetService(&vibration_);
    StorePage::SetService(&storePage_);
}

// The facades hold plain pointers, and the members they point to are destroyed right after this
// body, so each pointer is cleared here first.
DesktopServices::~DesktopServices() {
    AdManager::SetService(nullptr);
    Store::SetService(nullptr);
    Analytics::SetService(nullptr);
    Quorvane::Haptic::HapticManager::SetService(nullptr);
    StorePage::SetService(nullptr);
}

// Each overlay is given the same service object as its facade, so both work on one state.
void DesktopServices::InstallStores(rt::World& world) {
    auto& ads = world.AddSystem<rt::DesktopAdService>();
    world.CreateObject("DesktopAdOverlay").AddComponent<rt::DesktopAdOverlay>(ads);
    world.CreateObject("DesktopPurchaseOverlay").AddComponent<rt::DesktopPurchaseOverlay>(purchases_);
    AdManager::SetService(&ads);
    Store::SetService(&purchases_);
}

void AddGameManagers(rt::World& world) {
    world.CreateObject("Analytics").AddComponent<Analytics>();
    world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
    EnsureRubyFlights(world);
    world.CreateObject("DataManager").AddComponent<DataManager>();
    world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
    world.CreateObject("AdManager").AddComponent<AdManager>();
    world.CreateObject("MissionsManager").AddComponent<MissionsManager>();
    world.CreateObject("DailyRewardsManager").AddComponent<DailyRewardsManager>();
    world.CreateObject("SYSTEM_OBJECT Store").AddComponent<Store>();
    // Comes after the ObjectPooler above, which it finds and adds its rows to. Run earlier, it
    // would make a pooler of its own and the world would end up with two.
    scene_parts::EnsureSoundManager(world);
    BuildGetCoinPanel(world);
}

void BuildHome(rt::World& world) {
    MainPanel* yard = BuildYard(world);
    // With no yard, the null makes BuildStartUp put the quick-race panel in its place as the home
    // screen.
    BuildStartUp(world, yard ? &yard->GetObject() : nullptr);
}

void BuildGameScene(rt::World& world, const GameOptions& options) {
    AddGameManagers(world);
    // Tests whether a level was given, not its value, so level 0 also skips the home. The
    // autopilot option then has no effect here either.
    if (options.race || options.drive) return;
    BuildHome(world);
    // The yard's races played by a perfect player, who claims and goes home; the yard is the player's.
    if (options.autopilot) {
        // Either panel may be null; AddRaceAutopilot then leaves out that panel's buttons.
        AddRaceAutopilot(world.CreateObject("Autopilot"), world.FindObjectOfType<ContinuePanel>(true),
                         world.FindObjectOfType<EndRacePanel>(true));
    }
}
