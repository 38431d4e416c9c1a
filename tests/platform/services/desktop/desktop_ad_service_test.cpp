// The desktop ads: what a rewarded video and an interstitial raise on real
// time, and how the settings make them misbehave.
#include "platform/services/desktop/desktop_ad_service.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/system/settings_store.hpp"
#include "platform/core/world.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_sandbox.hpp"

namespace rt {
namespace {

using Events = std::vector<std::string>;

// The step of real time, in seconds, that every frame in these tests takes. Waits add one step
// where a time has to be clearly past.
constexpr float kFrame = 0.1f;

// Runs whole frames until the time is covered: 1 second is ten frames, and 0.25 would be three.
// Adding 0.1f repeatedly gathers rounding error, and the small tolerance keeps a sum that lands
// just under the target from costing an extra frame.
void RunFor(World& world, float realSeconds) {
    for (float run = 0; run < realSeconds - 1e-4f; run += kFrame) world.RunFrame(kFrame);
}

// Takes the place of the service's logging presenter and keeps its calls as text. The service is
// handed a plain pointer to it, so a test that makes one as a local takes it back with
// SetPresenter(nullptr) before it goes out of scope.
class RecordingPresenter final : public DesktopAdPresenter {
public:
    Events seen;
    void InterstitialShown() override { seen.emplace_back("interstitial shown"); }
    void InterstitialClosed() override { seen.emplace_back("interstitial closed"); }
    void VideoStarted(float seconds) override {
        seen.push_back("started " + std::to_string(static_cast<int>(seconds)));
    }
    void VideoSecondsLeft(int seconds) override { seen.push_back(std::to_string(seconds) + " left"); }
    void VideoClosed(bool watchedToEnd) override { seen.emplace_back(watchedToEnd ? "watched" : "closed early"); }
};

// Every event but the availability changes, as text.
void Record(AdService& ads, Events& seen) {
    // The handlers hold seen by reference, so the list has to be alive whenever the service raises
    // an event. Failure texts start differently for loading and for showing, which lets a test
    // tell the two stages apart.
    ads.onInterstitialReady.AddUnowned([&seen] { seen.emplace_back("interstitial ready"); });
    ads.onInterstitialLoadFailed.AddUnowned([&seen](const AdError& e) { seen.push_back("load failed: " + e.description); });
    ads.onInterstitialShown.AddUnowned([&seen] { seen.emplace_back("interstitial shown"); });
    ads.onInterstitialFailedToShow.AddUnowned(
        [&seen](const AdError& e) { seen.push_back("interstitial failed to show: " + e.description); });
    ads.onInterstitialClosed.AddUnowned([&seen] { seen.emplace_back("interstitial closed"); });
    ads.onRewardedVideoOpened.AddUnowned([&seen] { seen.emplace_back("opened"); });
    ads.onRewardedVideoFailedToShow.AddUnowned(
        [&seen](const AdError& e) { seen.push_back("failed to show: " + e.description); });
    ads.onRewardedVideoRewarded.AddUnowned([&seen] { seen.emplace_back("rewarded"); });
    ads.onRewardedVideoClosed.AddUnowned([&seen] { seen.emplace_back("closed"); });
}

// The service is created without being given the settings, yet follows what tests write to the
// sandbox's store. Availability changes go into a list of their own, so the loading of the next
// video does not disturb the order of events being compared.
class DesktopAdServiceTest : public ::testing::Test {
protected:
    DesktopAdServiceTest() {
        Record(ads, events);
        ads.onRewardedVideoAvailabilityChanged.AddUnowned([this](bool available) { availability.push_back(available); });
    }

    // This member hides the free function of the same name inside the fixture, which is why tests
    // with a world of their own have to write rt::RunFor.
    void RunFor(float realSeconds) { rt::RunFor(world, realSeconds); }
    /// Started, with the first video loaded.
    void StartAndLoad() {
        ads.Init("85460dcd");
        // Loading takes real time, and the extra frame carries the wait past the end of it in
        // spite of rounding.
        RunFor(DesktopAdService::kLoadSeconds + kFrame);
    }

    testing::CapturedLog log;
    testing::ScopedSandbox sandbox{"desktop-ads"};
    SettingsStore& settings = sandbox.Store();
    World world;
    DesktopAdService& ads = world.AddSystem<DesktopAdService>();
    Events events;
    std::vector<bool> availability;
};

TEST_F(DesktopAdServiceTest, RewardedVideoOutcomes) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string_view, int>> settings;
        // Left empty, the viewer does not press close and the video runs until it ends or the
        // settings cut it short.
        std::optional<float> viewerClosesAfter;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"watched to the end", {}, {}, {"opened", "rewarded", "closed"}},
        {"closed early by the viewer", {}, 2.0f, {"opened", "closed"}},
        {"closed early as the settings ask", {{DesktopAdService::kCloseEarlyKey, 1}}, {}, {"opened", "closed"}},
        {"rewarded after the close",
         {{DesktopAdService::kRewardAfterCloseKey, 1}},
         {},
         {"opened", "closed", "rewarded"}},
        {"unavailable", {{DesktopAdService::kAvailableKey, 0}}, {}, {"failed to show: No ad is ready to show"}},
        {"failing to show",
         {{DesktopAdService::kFailToShowKey, 1}},
         {},
         {"failed to show: Failing to show, as desktop.ads.failToShow asks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for every case, so no loaded video or half-finished ad is carried over. The
        // fixture's own service is never started in this test and stays out of the way.
        World fresh;
        DesktopAdService& service = fresh.AddSystem<DesktopAdService>();
        Events seen;
        Record(service, seen);
        // The settings are shared by all the cases, so the keys of the previous one are removed
        // first. This is done before Init, so that loading already runs under the new settings.
        settings.DeleteAll();
        for (const auto& [key, value] : c.settings) settings.SetInt(key, value);

        service.Init("85460dcd");
        // The unavailable case waits out the loading time too, so its failure comes from the
        // setting and not from a video that is still loading.
        rt::RunFor(fresh, DesktopAdService::kLoadSeconds + kFrame);
        service.ShowRewardedVideo();
        if (c.viewerClosesAfter) {
            rt::RunFor(fresh, *c.viewerClosesAfter);
            service.CloseRewardedVideo();
        }
        // Eight seconds are more than a whole video takes, so a late reward or a second close
        // would be in the list as well. The next video loads in this time, but that raises nothing
        // that Record listens to.
        rt::RunFor(fresh, 8);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(DesktopAdServiceTest, VideoCountsDownOncePerSecondOnRealTimeWhileTheGameIsPaused) {
    RecordingPresenter presenter;
    ads.SetPresenter(&presenter);
    settings.SetFloat(DesktopAdService::kVideoSecondsKey, 3);
    // With the time scale at 0 the game's clock stands still, so both the loading and the
    // countdown have to run on real time to get anywhere.
    world.Time().SetTimeScale(0);
    StartAndLoad();
    ads.ShowRewardedVideo();
    // Of the 3 seconds, 2.5 have run and the video is still playing; one second more makes 3.5 and
    // it is over. The countdown gives 3, 2 and 1, with no call for 0.
    RunFor(2.5f);
    EXPECT_TRUE(ads.IsVideoPlaying());
    RunFor(1);
    EXPECT_FALSE(ads.IsVideoPlaying());
    EXPECT_EQ(presenter.seen, (Events{"started 3", "3 left", "2 left", "1 left", "watched"}));
    EXPECT_EQ(events, (Events{"opened", "rewarded", "closed"}));
    ads.SetPresenter(nullptr);
}

// No presenter is set here, so the service's own one writes the log. For 2 seconds that is a start
// line, one line each for 2 and 1, and an end line.
TEST_F(DesktopAdServiceTest, DefaultPresenterLogsTheCountdown) {
    settings.SetFloat(DesktopAdService::kVideoSecondsKey, 2);
    StartAndLoad();
    ads.ShowRewardedVideo();
    RunFor(3);
    EXPECT_EQ(log.LinesStartingWith("(DESKTOP ADS) Rewarded video"),
              (Events{"(DESKTOP ADS) Rewarded video playing for 2 s", "(DESKTOP ADS) Rewarded video: 2 s left",
                      "(DESKTOP ADS) Rewarded video: 1 s left", "(DESKTOP ADS) Rewarded video watched to the end"}));
}

TEST_F(DesktopAdServiceTest, VideoIsUsedUpByShowingAndAnotherLoadsAfterTheClose) {
    StartAndLoad();
    EXPECT_EQ(availability, std::vector<bool>{true});
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // Just past the end of the video. Loading the next one begins at the close, not at the show,
    // so none is available yet.
    RunFor(DesktopAdService::kDefaultVideoSeconds + 0.1f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "the next video is still loading";
    RunFor(DesktopAdService::kLoadSeconds + kFrame);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(availability, (std::vector<bool>{true, false, true}));
}

TEST_F(DesktopAdServiceTest, AvailabilityFollowsTheSettingAsItChanges) {
    StartAndLoad();
    settings.SetInt(DesktopAdService::kAvailableKey, 0);
    // The service notices the setting while a frame runs, so each change is followed by one.
    // Turning it back on makes the video available again within a single frame.
    world.RunFrame(kFrame);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    settings.SetInt(DesktopAdService::kAvailableKey, 1);
    world.RunFrame(kFrame);
    EXPECT_EQ(availability, (std::vector<bool>{true, false, true}));
}

TEST_F(DesktopAdServiceTest, FailingToShowKeepsTheVideo) {
    StartAndLoad();
    // Set after the video has loaded, which shows that the key is read at the moment of showing.
    settings.SetInt(DesktopAdService::kFailToShowKey, 1);
    ads.ShowRewardedVideo();
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(DesktopAdServiceTest, VideoStandsStillWhileTheAppIsInTheBackground) {
    StartAndLoad();
    ads.ShowRewardedVideo();
    ads.OnApplicationPause(true);
    // Ten seconds would be more than enough to end the video. The world's frames go on running, so
    // it is the service that holds its own countdown while paused.
    RunFor(10);
    EXPECT_TRUE(ads.IsVideoPlaying());
    ads.OnApplicationPause(false);
    RunFor(DesktopAdService::kDefaultVideoSeconds + 0.1f);
    EXPECT_EQ(events, (Events{"opened", "rewarded", "closed"}));
}

TEST_F(DesktopAdServiceTest, InterstitialLoadsShowsForAMomentAndCloses) {
    RecordingPresenter presenter;
    ads.SetPresenter(&presenter);
    ads.Init("85460dcd");
    ads.LoadInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady());
    RunFor(DesktopAdService::kLoadSeconds + kFrame);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    // Stops 0.2 s short of the close, and the 0.3 s that follow end 0.1 s past it, so the two
    // checks stand on either side of that moment.
    RunFor(DesktopAdService::kInterstitialSeconds - 0.2f);
    EXPECT_EQ(events, (Events{"interstitial ready", "interstitial shown"}));
    RunFor(0.3f);
    EXPECT_EQ(events, (Events{"interstitial ready", "interstitial shown", "interstitial closed"}));
    EXPECT_EQ(presenter.seen, (Events{"interstitial shown", "interstitial closed"}));
    EXPECT_FALSE(ads.IsInterstitialReady()) << "each interstitial shows once";
    ads.SetPresenter(nullptr);
}

TEST_F(DesktopAdServiceTest, InterstitialFailures) {
    struct Case {
        const char* name;
        std::string_view key;
        Events expected;
    };
    for (const Case& c :
         {Case{"no fill", DesktopAdService::kAvailableKey, {"load failed: No fill"}},
          Case{"failing to show",
               DesktopAdService::kFailToShowKey,
               {"interstitial ready",
                "interstitial failed to show: Failing to show, as desktop.ads.failToShow asks"}}}) {
        SCOPED_TRACE(c.name);
        World fresh;
        DesktopAdService& service = fresh.AddSystem<DesktopAdService>();
        Events seen;
        Record(service, seen);
        settings.DeleteAll();
        // The two keys work in opposite directions: availability makes trouble when it is 0, the
        // other one when it is 1.
        settings.SetInt(c.key, c.key == DesktopAdService::kAvailableKey ? 0 : 1);
        service.Init("85460dcd");
        service.LoadInterstitial();
        rt::RunFor(fresh, 1);
        // Without this check the "no fill" case would add a failure to show after its failure to
        // load, and the expected list has just the one.
        if (service.IsInterstitialReady()) service.ShowInterstitial();
        EXPECT_EQ(seen, c.expected);
        // An interstitial that fails to show is used up, unlike a rewarded video, which stays
        // available after the same failure.
        EXPECT_FALSE(service.IsInterstitialReady());
    }
}

TEST_F(DesktopAdServiceTest, NothingWorksBeforeTheStartUp) {
    ads.LoadInterstitial();
    ads.ShowRewardedVideo();
    ads.ShowInterstitial();
    // The three calls have been answered by now; the extra second shows that nothing begins
    // loading by itself before Init.
    RunFor(1);
    EXPECT_EQ(events, (Events{"load failed: The ad service is not initialised",
                              "failed to show: The ad service is not initialised",
                              "interstitial failed to show: No ad is ready to show"}));
    EXPECT_TRUE(availability.empty());
}

}  // namespace
}  // namespace rt
