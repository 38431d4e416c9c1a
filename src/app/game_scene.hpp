#pragma once
// The game's world as a run builds it before its first frame, for the app's
// run and the cold-start benchmark alike: the desktop stand-ins of the
// services, the ads' and purchases' overlays, the permanent managers and the
// home with the start-up screens.

#include <filesystem>

#include "platform/services/desktop/desktop_analytics_service.hpp"
#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "platform/services/desktop/desktop_store_page_service.hpp"
#include "platform/services/desktop/desktop_vibration_service.hpp"

namespace rt {
class World;
}

struct GameOptions;

/// The desktop stand-ins of analytics, vibration, purchases and the store page, keeping
/// their files in `folder`. The game's facades use them while they live,
/// and let go of them (and of the world's ad service) as they go: declare
/// them before the world.
class DesktopServices {
public:
    explicit DesktopServices(const std::filesystem::path& folder);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    /// Ads and purchases play out on screen; the ad service is the world's,
    /// so it runs on the world's real time.
    void InstallStores(rt::World& world);

private:
    rt::DesktopAnalyticsService analytics_;
    rt::DesktopVibrationService vibration_;
    rt::DesktopPurchaseService purchases_;
    rt::DesktopStorePageService storePage_;
};

/// The permanent managers of the game scene. Analytics comes first: the
/// data manager reports the new record's starting balances to it. The data
/// manager prepares the record and starts loading the tables as it is made;
/// with no server to ask, the tables are in and the record complete before
/// this returns.
void AddGameManagers(rt::World& world);

/// The car yard over the race scene, under the start-up screens with the splash shown.
void BuildHome(rt::World& world);

/// The managers, and the home unless the run asked for one race or drive.
void BuildGameScene(rt::World& world, const GameOptions& options);
