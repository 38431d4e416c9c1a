// The life of a race in the full race scene: the countdown's timing, the
// choice at the end between the continue offer and the end screen, the
// restart after a watched video, the way home, the ruby helpers, and what
// the game flow does as the scene starts. Videos come from a scripted ad
// service through the real ad manager.
#include "race/game_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/car_user_data_manager.hpp"
#include "data/currency.hpp"
#include "data/data_manager.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/input/input.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"
#include "progression/missions_manager.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/countdown_schedule.hpp"
#include "race/game_settings.hpp"
#include "race/race_host.hpp"
#include "race/race_recorder.hpp"
#include "app/race_scene.hpp"
#include "race/race_autopilot.hpp"
#include "race/racing_manager.hpp"
#include "race/rainbow_tint.hpp"
#include "race/shake.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "screens/continue_panel.hpp"
#include "screens/countdown_display.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/race_failed_panel_handler.hpp"
#include "screens/level_panel_handler.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics.hpp"
#include "support/captured_errors.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_ad_service.hpp"
#include "support/fake_analytics_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/race_flow_fixture.hpp"
#include "support/ref_targets.hpp"

namespace {

// Plays whole races in the race scene and checks what the game flow does at each stage. A typical
// test readies a video or not, starts the race, then wrecks a car or raises the finish segment's
// event by hand, and follows the result through the continue offer, the end screen or the restart.
// The fixture adds a camera and a screen for the yard and a recording analytics service; the ad
// service is scripted, so a test decides when a video is rewarded, closed or fails. Time scale
// matters throughout, because the offer freezes game time while its own countdown keeps running.
class GameFlowTest : public rt::testing::RaceFlowTest {
protected:
    GameFlowTest() : RaceFlowTest("game-flow") {
        // Installed before WaitForTheField, so anything reported while the field is prepared is
        // recorded as well; the tests that compare events therefore clear the list first.
        Analytics::SetService(&analytics);
        game->mergeCameraTrans = &yardCamera;
        game->mainPanel = &yardScreen;
        // The yard's screen begins transparent and inactive, so the test of the way home can tell
        // that the game flow itself switched it on and made it opaque.
        yardScreen.AddComponent<rt::CanvasGroup>().SetAlpha(0);
        yardScreen.SetActive(false);
        WaitForTheField();
    }
    // The service is a plain pointer to a member of this fixture, so it is taken back before that
    // member is destroyed.
    ~GameFlowTest() override { Analytics::SetService(nullptr); }

    /// Runs frames until the condition holds, noting whether the camera ever shook.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        return world.RunUntil(
            [&] {
                // A shake may be over before the condition holds, so one sighting is kept until a
                // test resets the flag. It is sampled before the condition is asked, which
                // includes the last frame; frames run through world.RunFrames are not sampled.
                shook = shook || CameraShake().shakeDuration > 0;
                return condition();
            },
            FramesUntil(seconds));
    }

    /// A finger down and up on the element, a frame each.
    void Tap(const rt::Object& element) {
        const rt::Vec2 at = element.Position().xy();  // a canvas's world space is the screen
        rt::Input& input = rt::Input::Of(world);
        input.InjectTouch(1, at, true);
        // The frame between press and release lets the input be seen as down before it is seen as
        // up.
        world.RunFrames(1);
        input.InjectTouch(1, at, false);
        world.RunFrames(1);
    }

    float TimeScale() { return world.Time().TimeScale(); }
    Shake& CameraShake() const { return *game->shake; }

    rt::testing::FakeAnalyticsService analytics;
    // Both objects are created by member initialisers, which run after the base class has set up
    // the world and before the constructor body hands them to the game.
    rt::Object& yardCamera = world.CreateObject("YardCamera");
    rt::Object& yardScreen = world.CreateObject("MainPanel");
    bool shook = false;
};

// ---- the countdown -------------------------------------------------------------

TEST_F(GameFlowTest, CountsThreeTwoOneGoAndStartsTheRace3Point7SecondsAfterStartGame) {
    const auto& display = *game->countDown->GetComponent<CountdownDisplay>();
    StartGame();
    EXPECT_TRUE(game->raceCameraTrans->ActiveSelf());
    EXPECT_FALSE(yardCamera.ActiveSelf());
    EXPECT_TRUE(game->countDown->ActiveSelf());

    struct Beat {
        float at;
        const char* before;
        const char* from;
    };
    int frame = 0;
    for (const Beat& beat : {Beat{0.2f, "", "3"}, Beat{1.2f, "3", "2"}, Beat{2.2f, "2", "1"}, Beat{3.2f, "1", "GO"}}) {
        SCOPED_TRACE(beat.from);
        // Here frame holds the frames already run. If the beats at 0.2 s and 1.2 s fall on frames
        // 12 and 72, the first pass runs 11 and then 1, the second 72 - 1 - 12 = 59 and then 1, so
        // each label is checked on both sides of its change.
        world.RunFrames(FramesUntil(beat.at) - 1 - frame);
        EXPECT_EQ(display.label->GetText(), beat.before);
        world.RunFrames(1);
        EXPECT_EQ(display.label->GetText(), beat.from);
        frame = FramesUntil(beat.at);
    }

    // The last frame before the start must still show the countdown's state; the single frame
    // after it has to switch the camera, the displays and the race together.
    world.RunFrames(FramesUntil(CountdownSchedule::kStartSeconds) - 1 - frame);
    EXPECT_FALSE(game->IsStarted());
    EXPECT_FALSE(scene.cameraFollow->IsFollowing());
    EXPECT_FALSE(scene.hud.root->ActiveSelf());
    world.RunFrames(1);
    EXPECT_TRUE(game->IsStarted());
    EXPECT_TRUE(scene.cameraFollow->IsFollowing());
    EXPECT_FALSE(game->countDown->ActiveSelf());
    EXPECT_TRUE(scene.hud.root->ActiveSelf());
    EXPECT_EQ(Player().LastEnteredRoad(), scene.roadCreator->ActiveRoads().at(RacingManager::kStartRoadIndex))
        << "the race controller started the race";
}

TEST_F(GameFlowTest, TheCountdownRunsOnGameTime) {
    world.Time().SetTimeScale(2);
    StartGame();
    // At double speed the 3.7 seconds pass in 1.85 real seconds. A countdown on real time would
    // still be waiting at the last check.
    const int realFrames = FramesUntil(CountdownSchedule::kStartSeconds / 2);
    world.RunFrames(realFrames - 1);
    EXPECT_FALSE(game->IsStarted());
    world.RunFrames(1);
    EXPECT_TRUE(game->IsStarted());
}

// ---- the end of a race ----------------------------------------------------------

TEST_F(GameFlowTest, ACrashWithAVideoReadyOffersTheContinueWithTimeFrozen) {
    VideoReady();
    StartRace();
    // No frame runs between the wreck and the checks, so the offer, the frozen time and the shake
    // must all be in place when KillCar returns.
    Player().KillCar();
    EXPECT_TRUE(ContinueShown());
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(EndScreenShown());
    EXPECT_FALSE(game->IsStarted());
    EXPECT_FALSE(game->IsFinished());
    // This flag is raised with the offer and stays raised after a watched video, which is how a
    // second wreck in the same race gets no offer.
    EXPECT_TRUE(game->isRevive);
    EXPECT_TRUE(game->isKillCar);
    EXPECT_FLOAT_EQ(CameraShake().shakeDuration, GameManager::kCrashShakeSeconds);
    EXPECT_FALSE(scene.hud.levelBar->GetObject().ActiveSelf()) << "the race's displays went";

    ASSERT_TRUE(RunUntil([this] { return CameraShake().shakeDuration == 0; }, 1)) << "it shakes on real time";
    // The wait above has just recorded the crash's own shake, so the flag is cleared to catch one
    // caused by declining.
    shook = false;
    scene.continuePanel->NoThanksButtonPressed();
    ASSERT_TRUE(RunUntil([this] { return EndScreenShown(); }, 1));
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(ResultAfterTheFade(), "Failed");
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(shook) << "declining is no second crash";
    EXPECT_EQ(rt::testing::Targets(game->FinalRaceResults), scene.carFactory->GetCurrentRanking());
}

TEST_F(GameFlowTest, ACrashWithoutAVideoShowsTheEndScreenAtOnce) {
    // No video was readied, and that alone separates this wreck from the one that gets an offer.
    StartRace();
    Player().KillCar();
    EXPECT_TRUE(EndScreenShown());
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->isRevive);
    EXPECT_FLOAT_EQ(CameraShake().shakeDuration, GameManager::kCrashShakeSeconds);
    // The results take in the whole field, the wrecked player's car included.
    EXPECT_EQ(game->FinalRaceResults.size(), scene.carFactory->carList.size());
    EXPECT_EQ(ResultAfterTheFade(), "Failed");
}

// Screens come and go; the game flow must never call one that is gone.
TEST_F(GameFlowTest, ClosingScreensThatAreGoneAreNeitherCalledNorOffered) {
    // With a video ready, the missing screen is the one thing left that can hold back the offer.
    VideoReady();
    world.Destroy(scene.continuePanel->GetObject());
    world.Destroy(scene.endRacePanel->GetObject());
    // The destruction is given a frame to take effect before the race begins.
    world.RunFrames(1);
    StartRace();
    Player().KillCar();
    EXPECT_FALSE(game->isRevive) << "no continue without a screen to offer it";
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(game->IsFinished());
}

// The missions hear of the player's wreck, and the end screen completes a mission that reached its target.
TEST_F(GameFlowTest, AWreckCountsForACrashMissionAndTheEndScreenCompletesIt) {
    auto& missions = world.CreateObject("Missions").AddComponent<MissionsManager>();
    // The first mission needs one wreck and the second needs two. The single wreck below completes
    // the first and makes index 1 active, and the second must still stand at 0, so the same wreck
    // is not credited again to the mission that follows.
    missions.Missions = {BaseMission("crash", "Crash once", MissionsType::Crashes, false, true, 1, "crash", 5),
                         BaseMission("next", "Crash twice", MissionsType::Crashes, false, true, 2, "next", 5)};
    world.RunFrames(1);
    StartRace();
    Player().KillCar();
    ASSERT_TRUE(EndScreenShown());
    EXPECT_TRUE(missions.Missions[0].IsCompleted());
    EXPECT_EQ(missions.ActiveMission(), 1);
    EXPECT_EQ(missions.Missions[1].CurrentValue(), 0) << "one wreck counts once";
}

TEST_F(GameFlowTest, FinishingNeverOffersTheContinueAndNeverShakes) {
    VideoReady();
    StartRace();
    // The finish is staged without driving: the host is told that the player crossed the line,
    // then the finish segment announces the car. The race is not over at that point, because the
    // car still has to skid to a stop.
    RaceHost::Current()->OnPlayerCrossedFinishLine();
    Finish().OnCarEntered.Invoke(Finish(), Player());  // the player's car reaches the finish first
    ASSERT_TRUE(RunUntil([this] { return game->IsFinished(); }, 10)) << "the car skids to a stop";
    EXPECT_TRUE(EndScreenShown());
    EXPECT_EQ(ResultAfterTheFade(), "Completed");
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(shook);
    EXPECT_FALSE(game->isRevive);
}

// The computer car's finish stops the whole field; the player's car, stopping
// short of the line, ends the race as a crash does.
TEST_F(GameFlowTest, AComputerCarFinishingFirstEndsThePlayersRaceLikeACrash) {
    VideoReady();
    StartRace();
    // The host is never told that the player crossed the line, which is why isEndRace stays false
    // and the stop is handled like a wreck, with a shake and an offer but without isKillCar.
    Finish().OnCarEntered.Invoke(Finish(), ComputerCar());
    ASSERT_TRUE(RunUntil([this] { return ContinueShown(); }, 10)) << "the player's car skids to a stop";
    EXPECT_TRUE(shook);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(game->isEndRace);
    EXPECT_FALSE(game->isKillCar) << "no wall was hit";
}

TEST_F(GameFlowTest, AWatchedVideoRestartsTheRaceAndASecondCrashGoesStraightToTheEndScreen) {
    VideoReady();
    StartRace();
    Player().KillCar();
    ASSERT_TRUE(ContinueShown());
    scene.continuePanel->ContinueButtonPressed();
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 1);
    // Twelve seconds is more than the offer's eight, so a countdown that kept running behind the
    // video would have closed it by now.
    world.RunFrames(12 * kFramesPerSecond);
    EXPECT_TRUE(ContinueShown()) << "the countdown stands still while the video plays";

    // The reward comes before the close. A close without a reward first goes through the wait for
    // a late one, and the offer could then not be gone within half a second.
    ads.RaiseVideoRewarded();
    ads.RaiseVideoClosed();
    ASSERT_TRUE(RunUntil([this] { return !ContinueShown(); }, 0.5f));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(EndScreenShown());
    EXPECT_FALSE(game->isKillCar);
    EXPECT_TRUE(game->isRevive) << "no second offer";
    EXPECT_TRUE(game->countDown->ActiveSelf()) << "the race counts down again";
    ASSERT_TRUE(RunUntil([this] { return game->IsStarted(); }, CountdownSchedule::kStartSeconds + 0.1f));
    EXPECT_FALSE(Player().IsDeath) << "a new field";

    // A second video is ready, so a lack of videos cannot be the reason that no offer follows.
    VideoReady();
    Player().KillCar();
    EXPECT_FALSE(ContinueShown());
    EXPECT_TRUE(EndScreenShown());
    EXPECT_EQ(ResultAfterTheFade(), "Failed");
    EXPECT_EQ(TimeScale(), 1);
}

struct DeclineCase {
    const char* name;
    // Receives both the panel and the scripted ad service, since some outcomes are a press on the
    // screen and others need the video to report back as well.
    std::function<void(ContinuePanel&, rt::testing::FakeAdService&)> decline;
    /// Seconds after the offer at which it still shows (0: it ends at once), and by which it has ended.
    float stillShownAt;
    float endedBy;
};

class GameFlowDeclineTest : public GameFlowTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(GameFlowDeclineTest, AnythingButAWatchedVideoLeadsToTheFailedEndScreen) {
    const DeclineCase& c = GetParam();
    VideoReady();
    StartRace();
    Player().KillCar();
    ASSERT_TRUE(ContinueShown());
    c.decline(*scene.continuePanel, ads);
    // Zero skips this check, as an offer that is declined by button has no moment at which it must
    // still be showing.
    if (c.stillShownAt > 0) {
        world.RunFrames(FramesUntil(c.stillShownAt));
        EXPECT_TRUE(ContinueShown()) << "still counting down";
    }
    // Both times count from the offer and the first has already been spent, so only the difference
    // remains: 8.1 - 7.9 = 0.2 s when the countdown runs out, the full 0.1 s for the button.
    ASSERT_TRUE(RunUntil([this] { return EndScreenShown(); }, c.endedBy - c.stillShownAt));
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(ResultAfterTheFade(), "Failed");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GameFlowDeclineTest,
    ::testing::Values(
        DeclineCase{"NoThanks", [](ContinuePanel& panel, auto&) { panel.NoThanksButtonPressed(); }, 0, 0.1f},
        DeclineCase{"CountdownRunsOut", [](ContinuePanel&, auto&) {}, 7.9f, 8.1f},
        // The wait for a late reward holds the clock too; then the full
        // eight seconds still run.
        DeclineCase{"VideoClosedEarly",
                    [](ContinuePanel& panel, rt::testing::FakeAdService& ads) {
                        // The button is pressed as soon as the offer opens, so nothing of the
                        // eight seconds is used up and the end comes at the grace time plus eight.
                        panel.ContinueButtonPressed();
                        ads.RaiseVideoClosed();
                    },
                    AdManager::kLateRewardGraceSeconds + 7.9f, AdManager::kLateRewardGraceSeconds + 8.1f},
        DeclineCase{"VideoFailedToShow",
                    [](ContinuePanel& panel, rt::testing::FakeAdService& ads) {
                        // A video that fails to show has no late reward to wait for, so the limits
                        // are those of an untouched countdown.
                        panel.ContinueButtonPressed();
                        ads.RaiseVideoFailedToShow();
                    },
                    7.9f, 8.1f}),
    [](const ::testing::TestParamInfo<DeclineCase>& test) { return test.param.name; });

// A claim of the end screen takes the player home.
TEST_F(GameFlowTest, AClaimFromTheEndScreenPutsTheYardBackAndClearsTheRace) {
    StartRace();
    Player().KillCar();
    ASSERT_TRUE(EndScreenShown());
    ASSERT_EQ(ResultAfterTheFade(), "Failed");
    // The reward button appears after a delay and then pops in. The extra 0.3 s lets it reach a
    // size and state in which the tap can land on it.
    world.RunFrames(FramesUntil(RaceFailedPanelHandler::kNormalDelaySeconds + 0.3f));
    // Goes through injected touches and not through the handler, so the button's own wiring is
    // tested too.
    Tap(FailedScreen().rewardButton->GetObject());
    EXPECT_FALSE(EndScreenShown());
    EXPECT_FALSE(game->raceCameraTrans->ActiveSelf());
    EXPECT_TRUE(yardCamera.ActiveSelf());
    EXPECT_FALSE(scene.hud.root->ActiveSelf());
    EXPECT_TRUE(scene.carFactory->carList.empty());
    EXPECT_TRUE(scene.roadCreator->ActiveRoads().empty());
    EXPECT_TRUE(yardScreen.ActiveSelf());
    const auto& group = *yardScreen.GetComponent<rt::CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
}

// ---- the race's record ------------------------------------------------------------

// Each start is an attempt of its own: a race won on the retry after a
// continue shows the crash, the continue and both attempts' seconds.
TEST_F(GameFlowTest, TheRecordKeepsEachAttemptAndWhereEveryCarEnded) {
    // The recorder is added before the race starts, so that the first attempt is seen from its
    // beginning.
    const RaceRecorder& recorder = world.CreateObject("RaceRecorder").AddComponent<RaceRecorder>();
    VideoReady();
    StartRace();
    world.RunFrames(2 * kFramesPerSecond);
    Player().KillCar();
    ASSERT_TRUE(ContinueShown());
    scene.continuePanel->ContinueButtonPressed();
    ads.RaiseVideoRewarded();
    ads.RaiseVideoClosed();
    ASSERT_TRUE(RunUntil([this] { return game->IsStarted(); }, CountdownSchedule::kStartSeconds + 1));
    world.RunFrames(kFramesPerSecond);
    // The retry has a new field, so this wrecks the new computer car, which is the one the record
    // must list.
    ComputerCar().KillCar();
    game->OnPlayerCrossedFinishLine();
    // Tests that read a car's outcome as Finished also send that car into the finish collider.
    // Tests that look at the flow alone just raise the segment's event.
    Player().OnTriggerEnter2D(*Finish().enterCollider);
    Finish().OnCarEntered.Invoke(Finish(), Player());
    ASSERT_TRUE(RunUntil([&] { return recorder.IsOver(); }, 5));

    const RaceSummary& summary = recorder.Summary();
    EXPECT_TRUE(summary.completed);
    EXPECT_EQ(summary.rank, 1);
    // Two cars were wrecked, one in each attempt, but the computer car's wreck is not counted
    // here.
    EXPECT_EQ(summary.crashes, 1);
    EXPECT_EQ(summary.Continues(), 1);
    ASSERT_EQ(summary.attempts.size(), 2u);
    EXPECT_EQ(summary.attempts[0].end, AttemptEnd::Crashed);
    EXPECT_NEAR(summary.attempts[0].seconds, 2, 2 * kFrame) << "the countdown is no racing time";
    EXPECT_EQ(summary.attempts[1].end, AttemptEnd::Finished);
    // One second was driven before the line, so about 0.75 s of this is the skid.
    EXPECT_NEAR(summary.attempts[1].seconds, 1.75, 0.1) << "the finish skid ends it";
    EXPECT_DOUBLE_EQ(summary.Seconds(), summary.attempts[0].seconds + summary.attempts[1].seconds);
    ASSERT_EQ(summary.field.size(), 2u);
    EXPECT_TRUE(summary.field[0].isPlayer);
    EXPECT_EQ(summary.field[0].carId, Player().CarDetails().Id);
    EXPECT_EQ(summary.field[0].driver, Player().DriverName);
    EXPECT_EQ(summary.field[0].outcome, CarOutcome::Finished);
    EXPECT_FALSE(summary.field[1].isPlayer);
    EXPECT_EQ(summary.field[1].outcome, CarOutcome::Wrecked);
}

TEST_F(GameFlowTest, ARaceBeatenByAComputerCarEndsItsAttemptStoppedShort) {
    const RaceRecorder& recorder = world.CreateObject("RaceRecorder").AddComponent<RaceRecorder>();
    StartRace();
    // The computer car both touches the collider and is announced by the segment, so it ranks
    // first as Finished, while the player, stopped by its finish, ends second as Unfinished and
    // without a crash.
    ComputerCar().OnTriggerEnter2D(*Finish().enterCollider);
    Finish().OnCarEntered.Invoke(Finish(), ComputerCar());
    ASSERT_TRUE(RunUntil([&] { return recorder.IsOver(); }, 5));

    const RaceSummary& summary = recorder.Summary();
    EXPECT_FALSE(summary.completed);
    EXPECT_EQ(summary.crashes, 0);
    ASSERT_EQ(summary.attempts.size(), 1u);
    EXPECT_EQ(summary.attempts[0].end, AttemptEnd::StoppedShort);
    ASSERT_EQ(summary.field.size(), 2u);
    EXPECT_EQ(summary.field[0].outcome, CarOutcome::Finished);
    EXPECT_EQ(summary.field[1].outcome, CarOutcome::Unfinished);
    EXPECT_TRUE(summary.field[1].isPlayer);
}

TEST(RaceSummaryTest, OneLineOfJsonWithEveryAttemptAndTheField) {
    RaceSummary summary;
    summary.level = 7;
    summary.seed = 42;
    summary.completed = true;
    summary.rank = 1;
    summary.crashes = 1;
    // The total is summed before it is rounded: 12.344 + 20.5 = 32.844 prints as 32.84, and the
    // first attempt alone as 12.34. Two attempts make one continue.
    summary.attempts = {{12.344, AttemptEnd::Crashed}, {20.5, AttemptEnd::Finished}};
    summary.field = {{"Adam", 9, true, CarOutcome::Finished},
                     {"Lauren", 7, false, CarOutcome::Wrecked},
                     {"Maddox", 8, false, CarOutcome::Unfinished}};
    EXPECT_EQ(summary.ToJson(),
              R"({"level":7,"seed":42,"completed":true,"rank":1,"seconds":32.84,"crashes":1,"continues":1,)"
              R"("attempts":[{"seconds":12.34,"end":"crashed"},{"seconds":20.5,"end":"finished"}],)"
              R"("field":[{"place":1,"driver":"Adam","car":9,"player":true,"result":"finished"},)"
              R"({"place":2,"driver":"Lauren","car":7,"player":false,"result":"wrecked"},)"
              R"({"place":3,"driver":"Maddox","car":8,"player":false,"result":"unfinished"}]})");

    summary.seed.reset();
    // Whole seconds keep a decimal in the output, so 2 is printed as 2.0. The two ends used here
    // are the ones the first summary leaves out.
    summary.attempts = {{1, AttemptEnd::Running}, {2, AttemptEnd::StoppedShort}};
    EXPECT_NE(summary.ToJson().find(R"("level":7,"completed")"), std::string::npos) << "no seed given, none printed";
    EXPECT_NE(summary.ToJson().find(R"("end":"running"},{"seconds":2.0,"end":"stopped"})"), std::string::npos)
        << summary.ToJson();
}

// ---- rubies -----------------------------------------------------------------------

TEST_F(GameFlowTest, RubiesAreSpentOnlyWhenTheBalanceCoversThem) {
    Profile().SetCurrency(50);
    EXPECT_TRUE(game->CanAfford(50));
    EXPECT_TRUE(game->SpendCurrency(50));
    EXPECT_EQ(game->GetCurrency(), 0) << "exactly the balance leaves nothing";
    // A refused purchase must leave the balance as it was, which the next line confirms at 0.
    EXPECT_FALSE(game->SpendCurrency(1));
    EXPECT_EQ(game->GetCurrency(), 0);

    game->IncreaseCurrency(5);
    // Called without an amount it adds one: 0 + 5 + 1 = 6.
    game->IncreaseCurrency();
    EXPECT_EQ(game->GetCurrency(), 6);
    EXPECT_FALSE(game->CanAfford(6.5));
}

TEST_F(GameFlowTest, RubiesGoThroughTheBalanceOnScreenWhenThereIsOne) {
    auto& shown = world.CreateObject("Currency").AddComponent<Currency>();
    shown.valueText = &world.CreateObject("Value").AddComponent<rt::Text>();
    game->CurrencyPanel = &shown;
    // 10.75 less 4 would be 6.75, yet the balance and the label both read 6: the fraction is
    // dropped, not rounded up to 7.
    Profile().SetCurrency(10.75);
    EXPECT_TRUE(game->SpendCurrency(4));
    EXPECT_EQ(game->GetCurrency(), 6) << "only whole rubies count";
    EXPECT_EQ(shown.valueText->GetText(), "6");
}

// ---- the scene --------------------------------------------------------------------

// ---- analytics ----------------------------------------------------------------

// The new record's starting balances were reported as the scene loaded; these
// look at the race's own events. The end screen reports the level finished
// with the car used, and the level the record moves on to.
TEST_F(GameFlowTest, AFinishedRaceReportsTheLevelCompletedWithTheCarUsedThenTheNextLevel) {
    // Chosen before the race so that the car's number in the expected event comes from the
    // profile.
    Profile().SetSelectedCarId(3);
    StartRace();
    // Cleared after the start, so the list holds just what the finish and the end screen report.
    // The comparison below covers the order as well as the content.
    analytics.events.clear();
    RaceHost::Current()->OnPlayerCrossedFinishLine();
    Finish().OnCarEntered.Invoke(Finish(), Player());
    ASSERT_TRUE(RunUntil([this] { return game->IsFinished(); }, 10));
    ASSERT_EQ(ResultAfterTheFade(), "Completed");
    const std::vector<rt::AnalyticsEvent> expected{
        rt::ProgressionEvent{rt::ProgressionStatus::Complete, "Level1", "", "", {}},
        rt::DesignEvent{"UseCar3:Complete", {}},
        rt::DesignEvent{"HighLevel2", {}},
    };
    EXPECT_EQ(analytics.events, expected);
}

// A wreck offered a continue has not failed yet: the fail is reported once,
// when the failed screen opens after the second wreck.
TEST_F(GameFlowTest, AFailIsReportedOnceWhenTheFailedScreenOpens) {
    // Cleared before the start, unlike in the test above, so the expected list also shows that
    // neither starting nor the first wreck reports anything by itself.
    analytics.events.clear();
    VideoReady();
    StartRace();
    Player().KillCar();
    ASSERT_TRUE(ContinueShown());
    scene.continuePanel->ContinueButtonPressed();
    ads.RaiseVideoRewarded();
    ads.RaiseVideoClosed();
    ASSERT_TRUE(RunUntil([this] { return game->IsStarted(); }, CountdownSchedule::kStartSeconds + 1));
    Player().KillCar();
    ASSERT_TRUE(EndScreenShown());
    ASSERT_EQ(ResultAfterTheFade(), "Failed");
    const std::vector<rt::AnalyticsEvent> expected{
        rt::DesignEvent{"Relive:AdClick", {}},
        rt::DesignEvent{"Relive:AdEnd", {}},
        rt::ProgressionEvent{rt::ProgressionStatus::Fail, "Level1", "", "", {}},
        rt::DesignEvent{"UseCar" + std::to_string(Profile().SelectedCarId()) + ":Fail", {}},
    };
    EXPECT_EQ(analytics.events, expected);
}

TEST_F(GameFlowTest, AVideoClosedEarlyResumesTheCountdownWhereItStood) {
    VideoReady();
    StartRace();
    Player().KillCar();
    world.RunFrames(FramesUntil(3.5f));  // the number has popped to the seconds left
    const std::string before = scene.continuePanel->countDownText->GetText();
    scene.continuePanel->ContinueButtonPressed();
    // Four seconds of video would use up nearly all of the 4.5 s left if the clock ran on.
    world.RunFrames(FramesUntil(4));
    ads.RaiseVideoClosed();
    world.RunFrames(FramesUntil(AdManager::kLateRewardGraceSeconds + 0.1f));
    ASSERT_TRUE(ContinueShown());
    EXPECT_FALSE(scene.continuePanel->IsAdInProgress());
    EXPECT_EQ(scene.continuePanel->countDownText->GetText(), before);
    // Of the eight seconds 3.5 were used, so 4.5 remain and 4.6 is enough. A countdown that began
    // again at eight would miss this limit.
    ASSERT_TRUE(RunUntil([this] { return EndScreenShown(); }, 4.6f));
}

// The number pops to the seconds left at each whole second (shown at the
// peak of the pop, 0.2 s on); the ring empties with the time.
TEST_F(GameFlowTest, TheContinueCountdownPopsTheSecondsLeftAndEmptiesItsRing) {
    VideoReady();
    StartRace();
    Player().KillCar();
    const ContinuePanel& offer = *scene.continuePanel;
    EXPECT_EQ(offer.countDownText->GetText(), "8");
    EXPECT_FLOAT_EQ(offer.countdownRing->FillAmount(), 1);
    struct Moment {
        float at;
        const char* number;
        float ring;
    };
    int frame = 0;
    // The change due at 1.0 s shows at 1.2 s, so the number is still 8 at 1.1 s and 7 at 1.3 s.
    // The ring has no such lag: at 4.3 s it stands at 1 - 4.3 / 8 = 0.4625.
    for (const Moment& m : {Moment{0.5f, "8", 1 - 0.5f / 8}, Moment{1.1f, "8", 1 - 1.1f / 8},
                            Moment{1.3f, "7", 1 - 1.3f / 8}, Moment{4.3f, "4", 1 - 4.3f / 8},
                            Moment{7.3f, "1", 1 - 7.3f / 8}}) {
        SCOPED_TRACE(m.at);
        world.RunFrames(FramesUntil(m.at) - frame);
        frame = FramesUntil(m.at);
        EXPECT_EQ(offer.countDownText->GetText(), m.number);
        // The ring may be off by what two frames take from an eight-second countdown.
        EXPECT_NEAR(offer.countdownRing->FillAmount(), m.ring, 2 * kFrame / 8);
    }
    // The last pop began at 7.0 s and takes 0.2 s up and 0.2 s down, so by 7.5 s it is over while
    // the offer is still open.
    world.RunFrames(FramesUntil(ContinuePanel::kPopHalfSeconds));
    EXPECT_FLOAT_EQ(offer.countDownText->GetObject().LocalScale().x, 1) << "back from its pop";
}

TEST_F(GameFlowTest, APlayingVideoHoldsTheRingAndTheNumber) {
    VideoReady();
    StartRace();
    Player().KillCar();
    // At 2.5 s two whole seconds have gone, so the number is 6 and the ring is at 1 - 2.5 / 8 =
    // 0.6875. Three further seconds on a running clock would have changed both.
    world.RunFrames(FramesUntil(2.5f));
    const ContinuePanel& offer = *scene.continuePanel;
    const float ring = offer.countdownRing->FillAmount();
    scene.continuePanel->ContinueButtonPressed();
    world.RunFrames(FramesUntil(3));
    EXPECT_FLOAT_EQ(offer.countdownRing->FillAmount(), ring);
    EXPECT_EQ(offer.countDownText->GetText(), "6");
}

// The content pops in over 0.3 s on real time, the race frozen behind it.
TEST_F(GameFlowTest, TheContinueOfferPopsIn) {
    VideoReady();
    StartRace();
    Player().KillCar();
    const rt::Object& content = *scene.continuePanel->root;
    // Read before any frame has run, so the content must already be small when the offer opens and
    // not flash at full size first.
    EXPECT_LT(content.LocalScale().x, 0.5f);
    world.RunFrames(FramesUntil(ContinuePanel::kPanelInSeconds) + 1);
    EXPECT_FLOAT_EQ(content.LocalScale().x, 1);
}

// The yard's autopilot claims the failed race's gold and goes home once the
// normal claim has popped in.
TEST_F(GameFlowTest, TheAutopilotClaimsAndGoesHome) {
    AddRaceAutopilot(world.CreateObject("Autopilot"), scene.continuePanel.Get(), scene.endRacePanel.Get());
    StartRace();
    Player().KillCar();
    ASSERT_EQ(ResultAfterTheFade(), "Failed");
    // The waits add up: this one ends 0.1 s before the claim appears, the next runs for the
    // autopilot's patience less 0.1 s, and the last allows half a second for the claim and the way
    // home.
    world.RunFrames(FramesUntil(RaceFailedPanelHandler::kNormalDelaySeconds - 0.1f));
    EXPECT_TRUE(EndScreenShown()) << "nothing pressed while the claim is folded";
    world.RunFrames(FramesUntil(RaceAutopilot::kPatienceSeconds - 0.1f));
    EXPECT_TRUE(EndScreenShown()) << "a script beside the autopilot has a moment to claim first";
    ASSERT_TRUE(RunUntil([this] { return !EndScreenShown(); }, 0.5f));
    EXPECT_TRUE(yardScreen.ActiveSelf());
}

TEST_F(GameFlowTest, TheNoThanksButtonIsRevealedHalfASecondBeforeItsRevealTime) {
    VideoReady();
    StartRace();
    Player().KillCar();
    const rt::Button& noThanks = *scene.continuePanel->noThanksButton;
    // The two checks stand at 2.4 s and 2.6 s, on either side of the reveal. The button must
    // become visible and pressable together.
    world.RunFrames(FramesUntil(2.4f));
    EXPECT_FALSE(noThanks.GetObject().ActiveSelf());
    EXPECT_FALSE(noThanks.Interactable());
    world.RunFrames(FramesUntil(0.2f));
    EXPECT_TRUE(noThanks.GetObject().ActiveSelf());
    EXPECT_TRUE(noThanks.Interactable());
}

TEST_F(GameFlowTest, AContinueOfferEndedWithoutAWatchedVideoIsASkip) {
    analytics.events.clear();
    VideoReady();
    StartRace();
    Player().KillCar();
    scene.continuePanel->NoThanksButtonPressed();
    ASSERT_TRUE(RunUntil([this] { return EndScreenShown(); }, 1));
    ASSERT_FALSE(analytics.events.empty());
    // Just the first event is compared, because the failed end screen may add reports of its own
    // after the skip.
    EXPECT_EQ(analytics.events.front(), rt::AnalyticsEvent(rt::DesignEvent{"Relive:Skip", {}}));
}

TEST_F(GameFlowTest, TheSceneStartCountsAPlayAndMakesTheGameFlowTheRaceHost) {
    EXPECT_EQ(Profile().PlayCounter(), 1);
    EXPECT_EQ(RaceHost::Current(), game);
    // Being the race host follows the object's active state: switching it off leaves no host at
    // all, and switching it on again restores the same one.
    game->GetObject().SetActive(false);
    EXPECT_EQ(RaceHost::Current(), nullptr);
    game->GetObject().SetActive(true);
    EXPECT_EQ(RaceHost::Current(), game);
}

TEST_F(GameFlowTest, TheRainbowHueWalksRoundTheWheelForEveryRainbowCar) {
    const float start = game->RainbowHue();
    world.RunFrames(kFramesPerSecond);
    // The hue advances by half a turn each second and wraps at 1. From 0.2 it reaches 0.7 after
    // one second, and 1.5 s later 0.2 + 1.25 = 1.45, which wraps to 0.45.
    EXPECT_NEAR(game->RainbowHue(), std::fmod(start + 0.5f, 1.0f), 1e-3f);
    world.RunFrames(3 * kFramesPerSecond / 2);  // past a full turn
    EXPECT_NEAR(game->RainbowHue(), std::fmod(start + 1.25f, 1.0f), 1e-3f);

    rt::Object& car = world.CreateObject("RainbowCar");
    auto& tint = car.AddComponent<RainbowTint>();
    tint.picture = &car.AddComponent<rt::SpriteRenderer>();
    world.RunFrames(10);
    EXPECT_NEAR(tint.Hue(), game->RainbowHue(), 0.02f) << "the paint follows the game's hue";
}

// A developer build starts with more rubies than anyone could spend.
TEST(GameFlowAdminTest, AnAdminSceneStartsWithAHugeBalance) {
    // Declared first and so destroyed last, which keeps errors captured until the world is gone.
    rt::testing::CapturedErrors quiet;
    rt::testing::ScopedSandbox sandbox{"game-flow"};
    rt::World world;
    auto& profile = world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
    auto& settings = world.CreateObject("GameSettings").AddComponent<GameSettings>();
    // Set before the first frame, since the balance is granted when the game manager starts.
    settings.IsAdmin = true;
    auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
    game.GameSettings = &settings;
    world.RunFrames(1);
    EXPECT_EQ(profile.Currency(), GameManager::kAdminCurrency);
    EXPECT_EQ(&GameSettings::Current(), &settings) << "the scene's settings are the ones read";
}

TEST(GameSettingsTest, ASceneWithoutSettingsReadsTheDefaults) {
    rt::World world;
    // The world holds no settings object, so Current has to supply a default one for its
    // reference.
    const GameSettings& settings = GameSettings::Current();
    EXPECT_EQ(settings.MaximumRankForMaximumDifficulty, 20);
    EXPECT_FALSE(settings.IsAdmin);
}

}  // namespace
