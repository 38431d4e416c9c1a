// The ad manager over the desktop stand-in, as the desktop game runs it: each
// way a video can go reaches the caller as its one outcome.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/desktop/desktop_ad_service.hpp"
#include "platform/core/world.hpp"
#include "services/ad_manager.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// Drives the real desktop ad service through settings in the sandbox. Each row lists the keys that
// select a behaviour and the complete list of outcomes expected, so a second callback fails as
// surely as a wrong one.
TEST(AdManagerWithDesktopAdsTest, EachWayAVideoGoesGivesItsOneOutcome) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string_view, int>> settings;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"watched to the end", {}, {"complete"}},
        {"reward after the close", {{rt::DesktopAdService::kRewardAfterCloseKey, 1}}, {"complete"}},
        {"closed early", {{rt::DesktopAdService::kCloseEarlyKey, 1}}, {"not complete"}},
        {"failing to show", {{rt::DesktopAdService::kFailToShowKey, 1}}, {"failed to show"}},
    };
    rt::testing::CapturedLog log;
    rt::testing::ScopedSandbox sandbox{"desktop-ads-manager"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the keys of the previous case, which would otherwise still steer this one.
        sandbox.Store().DeleteAll();
        for (const auto& [key, value] : c.settings) sandbox.Store().SetInt(key, value);
        rt::World world;
        world.Time().SetTimeScale(0);  // the continue offer waits with the game paused
        auto& ads = world.AddSystem<rt::DesktopAdService>();
        AdManager::SetService(&ads);
        AdManager& manager = world.CreateObject("AdManager").AddComponent<AdManager>();
        // The service needs some frames before it has a video. Requesting earlier would be
        // answered as "not complete" and would test nothing.
        ASSERT_TRUE(world.RunUntil([&] { return manager.HasRewardedVideo(); }, 120));

        std::vector<std::string> outcomes;
        manager.ShowRewardedVideo([&](bool complete) { outcomes.emplace_back(complete ? "complete" : "not complete"); },
                                  [&] { outcomes.emplace_back("failed to show"); });
        // Ten seconds at sixty frames a second leave room for the video, a late reward and any
        // unwanted extra outcome.
        world.RunFrames(10 * 60);
        EXPECT_EQ(outcomes, c.expected);
        // The service belongs to this iteration's world, so the static pointer is cleared before
        // that world is destroyed.
        AdManager::SetService(nullptr);
    }
}

}  // namespace
