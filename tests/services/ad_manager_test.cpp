// The ad manager against a scripted ad service: one outcome per rewarded-video
// request whatever the order of the service's events, the late-reward grace on
// real time, availability, interstitial pacing on game time, and retries.
#include "services/ad_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/world.hpp"
#include "support/captured_log.hpp"
#include "support/fake_ad_service.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

using Outcomes = std::vector<std::string>;

// Real seconds per simulated frame. The waits in these tests stay at least one frame away from the
// limits they probe.
constexpr float kFrame = 0.1f;

void RunFor(rt::World& world, float realSeconds) {
    for (float run = 0; run < realSeconds - 1e-4f; run += kFrame) world.RunFrame(kFrame);
}

// Connects the manager to a fake service whose events the tests raise by hand. Events arrive
// between frames and updates happen when a frame is run, so a test controls exactly which of the
// two has happened.
class AdManagerTest : public ::testing::Test {
protected:
    // The service pointer is static and must be set before a manager is added, because the manager
    // starts the service as it awakes.
    AdManagerTest() { AdManager::SetService(&ads); }
    ~AdManagerTest() override { AdManager::SetService(nullptr); }

    // Adding the component to an active object awakes it at once, so the service has been called
    // by the time this returns.
    AdManager& Start() { return world.CreateObject("AdManager").AddComponent<AdManager>(); }

    /// Starts the manager with a video the service has ready.
    AdManager& StartWithVideo() {
        AdManager& manager = Start();
        ads.RaiseVideoAvailability(true);
        // Lets the manager take its first update with the video available before the test begins.
        world.RunFrame(kFrame);
        return manager;
    }

    // Appends one entry per callback, so the list shows a missing or doubled outcome as well as a
    // wrong one.
    void RequestVideo(AdManager& manager) {
        manager.ShowRewardedVideo([this](bool complete) { outcomes.push_back(complete ? "complete" : "not complete"); },
                                  [this] { outcomes.emplace_back("failed to show"); });
    }

    // The member hides the free function of the same name, so the qualified call is needed here to
    // reach it.
    void RunFor(float realSeconds) { ::RunFor(world, realSeconds); }

    rt::testing::FakeAdService ads;  // outlives the world, as the app's service does
    rt::testing::CapturedLog log;
    // Declared after the service and the log, so the manager is destroyed while both still exist.
    rt::World world;
    Outcomes outcomes;
};

// ---- start-up ---------------------------------------------------------------

TEST_F(AdManagerTest, StartsTheServiceTracksTheNetworkAndLoadsAnInterstitial) {
    Start();
    // Compares the whole call list, which fixes the order too: initialising comes before the first
    // load.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"Init 85460dcd", "TrackNetworkState on", "LoadInterstitial"}));
    EXPECT_EQ(log.LinesStartingWith("(ADS)"),
              (std::vector<std::string>{"(ADS) Initializing", "(ADS) Loading interstitial"}));
}

TEST_F(AdManagerTest, TakesTheAppKeyFromTheSettings) {
    // The keys must be stored before the manager starts, since it reads them while initialising
    // the service.
    rt::testing::ScopedSandbox sandbox{"ad-key"};
    sandbox.Store().SetString(AdManager::kAppKeyAndroidSettingKey, "1234abcd");
    sandbox.Store().SetString(AdManager::kAppKeyIOSSettingKey, "feedf00d");
    Start();
    EXPECT_EQ(ads.calls.front(), "Init 1234abcd") << "a desktop build uses the Android key";
}

TEST_F(AdManagerTest, SecondManagerLeavesTheServiceStartedOnce) {
    Start();
    Start();
    // The second manager must not repeat the start-up: another Init or load would raise these
    // counts to two.
    EXPECT_EQ(ads.Count("Init 85460dcd"), 1);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 1);
}

// Without a started service every request is answered at once as "nothing to show".
TEST_F(AdManagerTest, RequestsBeforeTheServiceStartedAreAnsweredAtOnce) {
    struct Case {
        const char* name;
        bool serviceInstalled;
        bool objectActive;
    };
    for (const Case& c : {Case{"no service installed", false, true}, Case{"not yet awake", true, false}}) {
        SCOPED_TRACE(c.name);
        rt::World fresh;
        // Replaces the service set by the fixture. The fixture's destructor clears whichever one
        // the last case leaves.
        AdManager::SetService(c.serviceInstalled ? &ads : nullptr);
        ads.calls.clear();
        // The fake has both kinds of ad ready, so the refusals below come from the manager not
        // having started and not from a lack of ads.
        ads.videoAvailable = ads.interstitialReady = true;
        outcomes.clear();
        rt::Object& object = fresh.CreateObject("AdManager");
        // Deactivated before the component is added, which keeps the manager from awaking.
        object.SetActive(c.objectActive);
        AdManager& manager = object.AddComponent<AdManager>();

        EXPECT_FALSE(manager.HasRewardedVideo());
        EXPECT_FALSE(manager.HasInterstitial());
        RequestVideo(manager);
        // No frame has run since the request, so the answer must have come from inside the call.
        EXPECT_EQ(outcomes, Outcomes{"not complete"});
        int interstitialCallbacks = 0;
        manager.ShowInterstitial([&] { ++interstitialCallbacks; });
        EXPECT_EQ(interstitialCallbacks, 1);
        // The service must not be touched at all, even to ask about availability through a
        // recorded call.
        EXPECT_EQ(ads.calls, std::vector<std::string>{});
    }
}

// ---- rewarded videos: one outcome per request ---------------------------------

TEST_F(AdManagerTest, RequestWithoutAVideoIsNotCompleteAtOnce) {
    AdManager& manager = Start();
    // No availability was raised, so the manager refuses without asking the service to show
    // anything.
    RequestVideo(manager);
    EXPECT_EQ(outcomes, Outcomes{"not complete"});
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 0);
}

TEST_F(AdManagerTest, RequestShowsTheVideoAndUsesItUp) {
    AdManager& manager = StartWithVideo();
    EXPECT_TRUE(manager.HasRewardedVideo());
    RequestVideo(manager);
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 1);
    // The video counts as used from the moment it is shown, not from its close. That is what turns
    // away the second request while the first is still open.
    EXPECT_FALSE(manager.HasRewardedVideo()) << "a second request must wait for the next video";
    RequestVideo(manager);
    EXPECT_EQ(outcomes, Outcomes{"not complete"}) << "only the second request is answered yet";
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 1);
}

// The service's events for one request, in the orders ad networks send them.
TEST_F(AdManagerTest, EachRequestGetsExactlyOneOutcomeWhateverTheOrderOfEvents) {
    enum class Event { Opened, Rewarded, Closed, FailedToShow };
    using Step = std::variant<Event, float>;  // an event, or real seconds passing
    // Steps run in order. Events listed side by side arrive with no frame between them, and a
    // number lets that many real seconds pass before the next event.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Outcomes expected;
    };
    const std::vector<Case> cases = {
        {"reward, then close", {Event::Opened, Event::Rewarded, Event::Closed}, {"complete"}},
        {"close, reward within the second", {Event::Opened, Event::Closed, 0.5f, Event::Rewarded}, {"complete"}},
        {"close, reward after the second", {Event::Opened, Event::Closed, 1.5f, Event::Rewarded}, {"not complete"}},
        {"close, no reward", {Event::Opened, Event::Closed}, {"not complete"}},
        {"reward and close twice",
         {Event::Rewarded, Event::Closed, 0.2f, Event::Rewarded, Event::Closed},
         {"complete"}},
        {"failed to show", {Event::FailedToShow}, {"failed to show"}},
        {"failed to show, then stray events",
         {Event::FailedToShow, Event::Opened, Event::Rewarded, Event::Closed},
         {"failed to show"}},
        {"complete, then a failure", {Event::Rewarded, Event::Closed, 0.2f, Event::FailedToShow}, {"complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own world, so the previous manager is gone and cannot react to this
        // case's events from the shared service.
        rt::World fresh;
        AdManager& manager = fresh.CreateObject("AdManager").AddComponent<AdManager>();
        // The manager takes the availability during the event itself, so the request can follow
        // without a frame.
        ads.RaiseVideoAvailability(true);
        outcomes.clear();
        RequestVideo(manager);
        for (const Step& step : c.steps) {
            // In "close, reward after the second" the 1.5 seconds outlast the grace, so "not
            // complete" is already given when the reward comes. With 0.5 seconds the reward still
            // counts.
            if (const float* seconds = std::get_if<float>(&step)) {
                ::RunFor(fresh, *seconds);
                continue;
            }
            switch (std::get<Event>(step)) {
                case Event::Opened: ads.RaiseVideoOpened(); break;
                case Event::Rewarded: ads.RaiseVideoRewarded(); break;
                case Event::Closed: ads.RaiseVideoClosed(); break;
                case Event::FailedToShow: ads.RaiseVideoFailedToShow(); break;
            }
        }
        ::RunFor(fresh, 3);
        // The three extra seconds outlast the one-second grace, so a late or second outcome would
        // be in the list by now.
        EXPECT_EQ(outcomes, c.expected);
    }
}

TEST_F(AdManagerTest, RewardBeforeTheCloseCompletesOnTheFirstUpdateAfterTheClose) {
    AdManager& manager = StartWithVideo();
    RequestVideo(manager);
    ads.RaiseVideoRewarded();
    // A frame passes with the reward in but no close, which shows that the reward alone does not
    // finish the request.
    world.RunFrame(kFrame);
    EXPECT_TRUE(outcomes.empty()) << "the video is still on screen";
    ads.RaiseVideoClosed();
    EXPECT_TRUE(outcomes.empty()) << "the game hears of it in its own frame, not inside the service's event";
    world.RunFrame(kFrame);
    EXPECT_EQ(outcomes, Outcomes{"complete"});
}

TEST_F(AdManagerTest, CloseWithoutRewardIsNotCompleteOneSecondLater) {
    AdManager& manager = StartWithVideo();
    RequestVideo(manager);
    ads.RaiseVideoClosed();
    // The checks at 0.9 and 1.2 seconds bracket the one-second grace, leaving room for the
    // 0.1-second frame.
    RunFor(0.9f);
    EXPECT_TRUE(outcomes.empty()) << "a late reward may still come";
    RunFor(0.3f);
    EXPECT_EQ(outcomes, Outcomes{"not complete"});
}

TEST_F(AdManagerTest, GraceRunsOutOnRealTimeWhileTheGameIsPaused) {
    AdManager& manager = StartWithVideo();
    // With the scale at zero game time stands still, so a grace counted on game time would not
    // end. The caller would then wait for as long as the game is paused.
    world.Time().SetTimeScale(0);
    RequestVideo(manager);
    ads.RaiseVideoClosed();
    RunFor(1.2f);
    EXPECT_EQ(outcomes, Outcomes{"not complete"});
}

TEST_F(AdManagerTest, FailureToShowReachesTheCallerAtOnceAndIsLogged) {
    AdManager& manager = StartWithVideo();
    RequestVideo(manager);
    ads.RaiseVideoFailedToShow("Network timeout");
    // No frame is run first: a failure is reported from inside the service's event, unlike a
    // completion, which waits for the next update.
    EXPECT_EQ(outcomes, Outcomes{"failed to show"});
    const auto lines = log.LinesStartingWith("(ADS) ");
    ASSERT_GE(lines.size(), 2u);
    // The last two lines are read from the end, so start-up lines do not matter. The general
    // message comes first and the service's reason after it.
    EXPECT_EQ(lines[lines.size() - 2], "(ADS) Rewarded video failed to show");
    EXPECT_EQ(lines.back(), "(ADS) Network timeout");
}

TEST_F(AdManagerTest, NewRequestDuringTheGraceAnswersTheEarlierOneFirst) {
    AdManager& manager = StartWithVideo();
    RequestVideo(manager);
    ads.RaiseVideoClosed();
    // Only 0.1 seconds of the grace have passed, so the first request is still open when the
    // second one is made.
    world.RunFrame(kFrame);
    // The first request used up its video. Without a new one the second would be refused and there
    // would be nothing to tell apart.
    ads.RaiseVideoAvailability(true);
    RequestVideo(manager);
    // The earlier request is settled inside the new one's call. Its late reward can no longer be
    // recognised, so the reward below belongs to the second request.
    EXPECT_EQ(outcomes, Outcomes{"not complete"});
    ads.RaiseVideoRewarded();
    ads.RaiseVideoClosed();
    RunFor(2);
    EXPECT_EQ(outcomes, (Outcomes{"not complete", "complete"}));
}

// ---- availability -------------------------------------------------------------

TEST_F(AdManagerTest, AvailabilityEventTakesTheServicesAnswerAndIsAnnouncedInTheNextUpdate) {
    AdManager& manager = Start();
    std::vector<bool> announced;
    // The listener refers to a local list, and events are raised only while that list is in scope.
    manager.onRewardedVideoStatus.AddUnowned([&](bool available) { announced.push_back(available); });

    ads.videoAvailable = false;
    // Invoked directly to send a value that differs from what the fake answers when asked.
    ads.onRewardedVideoAvailabilityChanged.Invoke(true);  // the event and the service disagree
    EXPECT_FALSE(manager.HasRewardedVideo()) << "what the service answers now counts";
    EXPECT_TRUE(announced.empty());
    world.RunFrame(kFrame);
    // The announcement carries the event's own value, true, although the manager's answer follows
    // the service and is false.
    EXPECT_EQ(announced, std::vector<bool>{true});

    ads.RaiseVideoAvailability(false);
    world.RunFrame(kFrame);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(AdManagerTest, PollsTheServiceEveryFifteenRealSecondsEvenWhilePaused) {
    AdManager& manager = Start();
    world.Time().SetTimeScale(0);
    // Sets the fake's answer without raising an event, so the manager can learn of the video only
    // by asking.
    ads.videoAvailable = true;  // no event
    RunFor(14.5f);
    EXPECT_FALSE(manager.HasRewardedVideo());
    // Takes the total from 14.5 to 15.5 seconds, across the fifteen-second poll.
    RunFor(1);
    EXPECT_TRUE(manager.HasRewardedVideo());
}

// ---- interstitials ------------------------------------------------------------

// After a watched video, interstitials wait ten seconds of game time.
TEST_F(AdManagerTest, InterstitialKeepsItsPaceAfterARewardedVideo) {
    // The wait is given in real seconds and multiplied by the time scale: 11 seconds at scale 0
    // are no game time at all, so the ten-second pace has not been met.
    struct Case {
        const char* name;
        float secondsAfter;
        float timeScale;
        bool shown;
    };
    for (const Case& c : {Case{"5 s after", 5, 1, false}, Case{"11 s after", 11, 1, true},
                          Case{"11 real s after, paused", 11, 0, false}}) {
        SCOPED_TRACE(c.name);
        rt::World fresh;
        AdManager& manager = fresh.CreateObject("AdManager").AddComponent<AdManager>();
        ads.calls.clear();
        // Made ready beforehand, so a refusal below can only be due to the pace.
        ads.RaiseInterstitialReady();
        ads.RaiseVideoAvailability(true);
        RequestVideo(manager);
        ads.RaiseVideoOpened();
        ads.RaiseVideoRewarded();
        ads.RaiseVideoClosed();
        // Changed after the video has closed, so the scale affects the wait and not the video.
        fresh.Time().SetTimeScale(c.timeScale);
        ::RunFor(fresh, c.secondsAfter);

        int callbacks = 0;
        manager.ShowInterstitial([&] { ++callbacks; });
        EXPECT_EQ(ads.Count("ShowInterstitial"), c.shown ? 1 : 0);
        // A refused interstitial runs the callback inside the call, so the caller can carry on.
        // One that is shown holds it back until after the close.
        EXPECT_EQ(callbacks, c.shown ? 0 : 1);
        if (!c.shown) continue;
        ads.RaiseInterstitialShown();
        ads.RaiseInterstitialClosed();
        EXPECT_EQ(callbacks, 0) << "the callback runs in the game's frame";
        fresh.RunFrame(kFrame);
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(AdManagerTest, InterstitialWithNoneReadyRunsTheCallbackAtOnce) {
    AdManager& manager = Start();
    // Eleven seconds exceed the ten-second pace, which leaves the missing interstitial as the
    // reason for the refusal.
    RunFor(11);
    int callbacks = 0;
    manager.ShowInterstitial([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ads.Count("ShowInterstitial"), 0);
}

TEST_F(AdManagerTest, InterstitialLogsItsWayAndLoadsTheNextOneAfterTheClose) {
    AdManager& manager = Start();
    ads.RaiseInterstitialReady();
    EXPECT_TRUE(manager.HasInterstitial());
    RunFor(11);
    // Drops the start-up lines, so the full comparison below begins with the request.
    log.Clear();
    // Requested without a callback, so the close must also work when there is nothing to run.
    manager.ShowInterstitial();
    ads.RaiseInterstitialShown();
    ads.onInterstitialClicked.Invoke();
    ads.RaiseInterstitialClosed();
    world.RunFrame(kFrame);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"(ADS) ShowInterstitial",
                                                     "---------- SHOWING INTERSTITIAL ----------",
                                                     "(ADS) Interstitial shown", "(ADS) Interstitial clicked",
                                                     "(ADS) Interstitial closed", "(ADS) Loading interstitial"}));
    // One load at start-up and one after the close.
    EXPECT_EQ(ads.Count("LoadInterstitial"), 2);
}

TEST_F(AdManagerTest, InterstitialThatFailsToShowStillRunsItsCallbackAndLoadsAgain) {
    AdManager& manager = Start();
    ads.RaiseInterstitialReady();
    RunFor(11);
    int callbacks = 0;
    manager.ShowInterstitial([&] { ++callbacks; });
    // No shown or closed event follows, so the failure alone has to release the callback and start
    // the next load.
    ads.RaiseInterstitialFailedToShow("Expired");
    world.RunFrame(kFrame);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 2);
    // The prefix selects the general message and leaves out the reason, which is logged on a line
    // of its own.
    const auto lines = log.LinesStartingWith("(ADS) Interstitial failed");
    EXPECT_EQ(lines, std::vector<std::string>{"(ADS) Interstitial failed to show"});
}

TEST_F(AdManagerTest, FailedInterstitialLoadIsRetriedTwoRealSecondsLater) {
    Start();
    // Game time is stopped, so the retry can be due only on real time.
    world.Time().SetTimeScale(0);
    ads.RaiseInterstitialLoadFailed("No fill");
    RunFor(1.8f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 1);
    // Reaches 2.3 seconds in total. The count was still one at 1.8, so the retry falls between the
    // two.
    RunFor(0.5f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 2);
    const auto lines = log.LinesStartingWith("(ADS) ");
    // Searched for anywhere in the log, because the retry adds its own loading line after the
    // failure.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(ADS) Interstitial failed to load"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "(ADS) No fill"), lines.end());
}

// ---- app and lifetime -----------------------------------------------------------

TEST_F(AdManagerTest, ForwardsThePauseToTheService) {
    Start();
    world.NotifyPause(true);
    world.NotifyPause(false);
    // Each change is passed on once, with no frame needed between the notification and the
    // service's call.
    EXPECT_EQ(ads.Count("Pause on"), 1);
    EXPECT_EQ(ads.Count("Pause off"), 1);
}

TEST_F(AdManagerTest, DestroyedManagerNoLongerListens) {
    AdManager& manager = Start();
    world.Destroy(manager.GetObject());
    // A frame runs before the events are raised, so the removal is complete even if it waits for
    // the end of a frame.
    world.RunFrame(kFrame);
    log.Clear();
    // The service outlives the manager, so a handler left behind would be called on a destroyed
    // object. An empty log shows that neither the click nor the close reached one.
    ads.onInterstitialClicked.Invoke();
    ads.RaiseVideoClosed();
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
