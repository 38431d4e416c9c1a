// The lessons of the first level, in the full race scene, played with a
// finger given to the input layer: the freeze at each of the first two turns,
// the prompts by state, the thaw after the release, the physics step halved
// for the lesson, the events sent; no lesson elsewhere; and a lesson cut short
// any way at all leaves the race its clock.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/race_scene.hpp"
#include "data/data_manager.hpp"
#include "data/language_keys.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/system/random.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "race/autopilot.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/countdown_schedule.hpp"
#include "race/game_manager.hpp"
#include "race/game_settings.hpp"
#include "race/race_autopilot.hpp"
#include "race/tutorial.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "screens/continue_panel.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_ad_service.hpp"
#include "support/fake_analytics_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

// The fixture gives the world's headless clock this frame length, so frame counts in the tests
// convert straight to seconds: 60 frames are one second.
constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerSecond = 60;
constexpr int kFinger = 1;
/// The release thaws the race over this many real seconds.
constexpr float kThawSeconds = 0.2f;

// Adding a half before the cut rounds to the nearest frame, so float error cannot lose one: 0.2 s
// gives about 12.5, cut to 12. This holds for durations of zero or more.
int FramesFor(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

// Builds the whole race scene and drives it a frame at a time. Members are destroyed in reverse
// order, so the scene's pointers go before the world, and the world before the fake services, the
// sandbox and the screen size it was built under.
class TutorialLessonTest : public ::testing::Test {
protected:
    TutorialLessonTest() {
        AdManager::SetService(&ads);
        Analytics::SetService(&analytics);
        // A fixed seed restarts the shared generator for each test, so a race does not depend on
        // which tests ran before it.
        rt::Random::Shared().Seed(20261225);
        world.SetHeadlessFrameSeconds(kFrame);
        world.CreateObject("AdManager").AddComponent<AdManager>();
        scene = BuildRaceScene(world);
        // Read before a race can start, so it is the step without a lesson, the base for both the
        // halved step and the restored one.
        fullStep = world.Time().FixedDeltaTime();
    }
    // The fakes are members and die after this body, so the static service pointers are cleared
    // while the fakes still exist.
    ~TutorialLessonTest() override {
        AdManager::SetService(nullptr);
        Analytics::SetService(nullptr);
    }
    void TearDown() override { errors.Check(); }

    /// As the yard's start button starts it: the countdown, then the race.
    void StartRace(int level = 1) {
        // The race starts within ten seconds or the helper fails. An ASSERT in a helper returns
        // from the helper alone; the test that called it goes on with its next line.
        AddRaceControls(world, scene, {.level = level, .carId = std::nullopt, .autopilot = false});
        ASSERT_TRUE(world.RunUntil([this] { return scene.gameManager->IsStarted(); }, 10 * kFramesPerSecond));
    }
    // Fetched anew at each call, because a restart brings another car. There must be a player's
    // car: the result is dereferenced unchecked, so nothing may call this after a test has cleared
    // or destroyed it.
    Car& Player() const { return *scene.carFactory->PlayerCar(); }
    Tutorial& Panel() const { return *scene.gameManager->Tutorial; }
    // Takes the first active road that is not a straight, so the roads must be laid before it is
    // called. With none it throws, which gtest reports as a failure, since a reference has no
    // empty value to return.
    RoadObject& FirstTurn() const {
        for (const rt::Ref<RoadObject>& road : scene.roadCreator->ActiveRoads()) {
            if (road->GetRoadType() != RoadTypes::Straight) return *road;
        }
        throw std::logic_error("the level has no turn");
    }
    // The road must have a "light" child, as a turn has in these tests. AnyLightShown looks at
    // roads of all kinds and so checks for the child first.
    static bool LightShown(RoadObject& road) { return road.GetObject().Find("light")->ActiveSelf(); }
    bool AnyLightShown() const {
        for (const rt::Ref<RoadObject>& road : scene.roadCreator->ActiveRoads()) {
            if (const rt::Object* light = road->GetObject().Find("light"); light && light->ActiveSelf()) return true;
        }
        return false;
    }

    /// The finger goes down on the prompt's words (or lifts): the panel lets it through to the race.
    void Finger(bool down) {
        rt::Object& words = Panel().tapAndHoldText->GetObject();
        // Corners 0 and 2 lie on a diagonal, so half their sum is the middle of the words. The
        // lift uses the same finger number as the press, which makes it the end of the same touch.
        const std::array<rt::Vec2, 4> corners = rt::RectTransform::Of(words).GetWorldCorners();
        rt::Input::Of(world).InjectTouch(kFinger, (corners[0] + corners[2]) * 0.5f, down);
    }
    /// Runs frames up to the freeze of the next lesson.
    void RunToTheFreeze() {
        // The condition asks whether a lesson is in progress, not whether a new one began, so the
        // lesson before must be over or this stops at once on the old one.
        ASSERT_TRUE(world.RunUntil([this] { return Player().IsTutorialInProgress(); }, 20 * kFramesPerSecond));
    }
    /// Holds from the freeze to the end of the turn, where the lesson asks to let go.
    void HoldToTheEndOfTheTurn() {
        Finger(true);
        ASSERT_TRUE(world.RunUntil([this] { return Player().IsTutorialReleaseTime(); }, 10 * kFramesPerSecond));
        // The car reports the release time first; one more frame lets the freeze and the release
        // prompt follow, which callers check straight after.
        world.RunFrames(1);
    }
    /// Lets go and runs until time runs at full speed again, noting the time scale of each frame.
    std::vector<float> LetGoAndThaw() {
        // The run's result is not asserted here: it stops after a second at the latest, and the
        // caller judges the thaw by the scales returned.
        Finger(false);
        std::vector<float> scales;
        world.RunUntil(
            [&] {
                // Frames in which the lesson still holds the race are left out, so the list begins
                // with the thaw's first step and not with frozen zeros. The closing 1 is included.
                if (!Player().IsTutorialInProgress()) scales.push_back(TimeScale());
                return TimeScale() == 1;
            },
            kFramesPerSecond);
        return scales;
    }
    void TeachOneLesson() {
        RunToTheFreeze();
        HoldToTheEndOfTheTurn();
        LetGoAndThaw();
        // The thaw may end before the prompt has faded; running the fade's length as well keeps
        // this lesson's prompt out of the next one's checks.
        world.RunFrames(FramesFor(Tutorial::kFadeSeconds));
    }

    float TimeScale() const { return world.Time().TimeScale(); }
    float Step() const { return world.Time().FixedDeltaTime(); }
    /// The prompt groups showing now.
    std::vector<const rt::Object*> ShownPrompts() const {
        // Goes by the active flag, not by how visible a prompt is, so one that is fading out still
        // counts. Tests run the fade's length before they expect an empty list. Comparing with a
        // list of one prompt also proves the other two hidden.
        std::vector<const rt::Object*> shown;
        for (const rt::Object* prompt : {Panel().tapAndHold, Panel().hold, Panel().release}) {
            if (prompt->ActiveSelf()) shown.push_back(prompt);
        }
        return shown;
    }
    // Expected words are looked up by key and not written out, so a new wording in the tables
    // breaks no test.
    static std::string Words(std::string_view key) { return DataManager::Instance()->GetLanByKey(key); }
    std::vector<std::string> LessonEvents() const {
        std::vector<std::string> ids;
        for (const rt::AnalyticsEvent& event : analytics.events) {
            // The pointer is null for other kinds of event, which are passed over. The order of
            // the recorded events is kept, so a test can compare starts and ends as one sequence.
            const auto* design = std::get_if<rt::DesignEvent>(&event);
            if (design && design->id.starts_with("InGameTutorial")) ids.push_back(design->id);
        }
        return ids;
    }
    /// What every lesson leaves behind once it is over, however it ended.
    void ExpectTheRaceHasItsClockBack(float timeScale) {
        // No frame is run before these checks: clock, step and lights must already be right when
        // this is called. The prompts alone get time to fade. It never asks for the player's car,
        // which some cases have removed.
        EXPECT_EQ(TimeScale(), timeScale);
        EXPECT_FLOAT_EQ(Step(), fullStep);
        EXPECT_FALSE(AnyLightShown());
        world.RunFrames(FramesFor(Tutorial::kFadeSeconds) + 1);
        EXPECT_TRUE(ShownPrompts().empty());
        EXPECT_EQ(TimeScale(), timeScale) << "nothing freezes the race later";
    }

    rt::testing::FailOnLoggedErrors errors;  // and quiet
    // Set before the world is made, so the layout, and with it the point the finger touches, is
    // the same on any machine.
    rt::testing::ScopedScreenSize screen{{1080, 1920}};
    rt::testing::ScopedSandbox sandbox{"tutorial"};
    rt::testing::FakeAdService ads;  // outlives the world, as the app's services do
    rt::testing::FakeAnalyticsService analytics;
    rt::World world;
    RaceScene scene;
    float fullStep = 0;
};

// ---- one lesson, state by state -----------------------------------------------

TEST_F(TutorialLessonTest, AMomentIntoTheFirstTurnTheRaceFreezesLitAndAsksToTapAndHold) {
    StartRace();
    RoadObject& turn = FirstTurn();
    ASSERT_TRUE(world.RunUntil([&] { return Player().CurrentRoad() == &turn; }, 20 * kFramesPerSecond));
    // Taken at the end of the frame in which the car reached the turn. The freeze is seen at a
    // frame's end too, hence the tolerance of one frame around 0.3 s below.
    const double enteredAt = world.Time().TimeSinceStart();
    EXPECT_FALSE(AnyLightShown()) << "no light before the lesson";

    RunToTheFreeze();
    EXPECT_NEAR(world.Time().TimeSinceStart() - enteredAt, 0.3, kFrame);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FLOAT_EQ(Step(), fullStep / 2);
    EXPECT_TRUE(LightShown(turn));
    EXPECT_EQ(ShownPrompts(), std::vector<const rt::Object*>{Panel().tapAndHold});
    EXPECT_EQ(Panel().tapAndHoldText->GetText(), Words(lan::kTapAndHoldFirst));
    EXPECT_EQ(Player().ShowTutorialCount(), 1);

    // Position is compared exactly over two seconds of frames: at time scale 0 even a tiny drift
    // would be a failure.
    const rt::Vec3 frozenAt = Player().GetObject().Position();
    world.RunFrames(2 * kFramesPerSecond);
    EXPECT_EQ(Player().GetObject().Position(), frozenAt) << "the race waits for the finger";
    EXPECT_EQ(ShownPrompts(), std::vector<const rt::Object*>{Panel().tapAndHold});
    EXPECT_TRUE(LessonEvents().empty()) << "the lesson starts with the first hold";
}

TEST_F(TutorialLessonTest, TimeRunsWhileTheFingerIsDownAndAnEarlyLiftFreezesAndAsksToHold) {
    StartRace();
    RunToTheFreeze();
    Finger(true);
    // Two frames let the touch reach the race and the clock react. The prompt needs the whole fade
    // before it counts as gone, so that is checked later.
    world.RunFrames(2);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(LessonEvents(), std::vector<std::string>{"InGameTutorial1:Start"});
    world.RunFrames(FramesFor(Tutorial::kFadeSeconds));
    EXPECT_TRUE(ShownPrompts().empty());
    EXPECT_TRUE(Player().IsRotationStarted()) << "the car swings round the pin";

    Finger(false);
    world.RunFrames(2);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(ShownPrompts(), std::vector<const rt::Object*>{Panel().hold});
    EXPECT_EQ(Panel().holdText->GetText(), Words(lan::kHold));
    EXPECT_TRUE(Player().HasActiveRopeConnection()) << "the lesson keeps the car on its rope";
    const rt::Vec3 frozenAt = Player().GetObject().Position();
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(Player().GetObject().Position(), frozenAt);

    Finger(true);
    world.RunFrames(2);
    EXPECT_EQ(TimeScale(), 1);
    world.RunFrames(FramesFor(Tutorial::kFadeSeconds));
    EXPECT_TRUE(ShownPrompts().empty());
    EXPECT_NE(Player().GetObject().Position(), frozenAt);
    // The freeze and the second hold belong to the same lesson, so the step is still halved and
    // not halved again, which would give a quarter.
    EXPECT_FLOAT_EQ(Step(), fullStep / 2);
    EXPECT_EQ(LessonEvents(), std::vector<std::string>{"InGameTutorial1:Start"}) << "one start per lesson";
}

TEST_F(TutorialLessonTest, AtTheEndOfTheTurnItFreezesAndAsksToLetGoAndTheReleaseThawsTheRaceOverAFifthOfASecond) {
    StartRace();
    RoadObject& turn = FirstTurn();
    RunToTheFreeze();
    HoldToTheEndOfTheTurn();
    EXPECT_EQ(TimeScale(), 0);
    // The limit is read from the game's settings, so the test follows them if they are tuned. It
    // shows that the car is frozen near the end of the turn and not somewhere along it.
    EXPECT_LT(rt::Distance(Player().GetObject().Position(), turn.GetEndPoint().Position()),
              GameSettings::Current().PerfectEndPointDistance);
    EXPECT_EQ(ShownPrompts(), std::vector<const rt::Object*>{Panel().release});
    EXPECT_EQ(Panel().releaseText->GetText(), Words(lan::kReleaseFirst));
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(TimeScale(), 0) << "the race waits for the release";

    const std::vector<float> scales = LetGoAndThaw();
    ASSERT_FALSE(scales.empty());
    EXPECT_GT(scales.front(), 0);
    EXPECT_LT(scales.front(), 0.2f) << "not at once";
    // Each scale must be above the one before, so the thaw may neither stall nor fall back on its
    // way to 1.
    for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_GT(scales[i], scales[i - 1]) << "frame " << i;
    // The count of noted frames gives the length. With 1.5 frames of tolerance around 0.2 s, which
    // is 12 frames, lists of 11, 12 or 13 scales pass.
    EXPECT_NEAR(static_cast<float>(scales.size()) * kFrame, kThawSeconds, 1.5f * kFrame);
    EXPECT_FALSE(Player().IsTutorialInProgress());
    EXPECT_FALSE(Player().HasActiveRopeConnection()) << "the car has let go";
    EXPECT_EQ(LessonEvents(), (std::vector<std::string>{"InGameTutorial1:Start", "InGameTutorial1:End"}));
    ExpectTheRaceHasItsClockBack(1);
}

// ---- the race's two lessons ---------------------------------------------------

TEST_F(TutorialLessonTest, TheSecondTurnTeachesInItsOwnWordsAndTheRestOfTheRaceRunsAsUsual) {
    StartRace();
    TeachOneLesson();
    RunToTheFreeze();
    EXPECT_EQ(Player().ShowTutorialCount(), 2);
    EXPECT_EQ(Panel().tapAndHoldText->GetText(), Words(lan::kTapAndHold));
    HoldToTheEndOfTheTurn();
    EXPECT_EQ(Panel().releaseText->GetText(), Words(lan::kRelease));
    LetGoAndThaw();
    // Lets the second lesson's prompt finish fading; otherwise the watch below would take it for a
    // new freeze.
    world.RunFrames(FramesFor(Tutorial::kFadeSeconds) + 1);

    // Gathered on each frame, because a short freeze on the way would no longer show once the race
    // is over.
    bool frozen = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            frozen = frozen || TimeScale() < 1 || !ShownPrompts().empty();
            return Player().IsRaceOver();
        },
        20 * kFramesPerSecond))
        << "the car drives on to the finish";
    EXPECT_FALSE(frozen) << "the finish is no third lesson";
    EXPECT_EQ(Player().ShowTutorialCount(), 2);
    EXPECT_EQ(LessonEvents(), (std::vector<std::string>{"InGameTutorial1:Start", "InGameTutorial1:End",
                                                        "InGameTutorial2:Start", "InGameTutorial2:End"}));
}

struct NoLessonCase {
    const char* name;
    int level;
    bool withoutPanel;

    // gtest finds this by argument lookup and prints the case's name in failures instead of the
    // struct's bytes.
    friend void PrintTo(const NoLessonCase& c, std::ostream* out) { *out << c.name; }
};

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TutorialNoLessonTest : public TutorialLessonTest, public ::testing::WithParamInterface<NoLessonCase> {};

TEST_P(TutorialNoLessonTest, TheFirstTurnIsRacedAsUsual) {
    // Done before the race starts, so the car meets its first turn with no panel there. Panel()
    // must not be used after this, and the checks below keep to the car, the clock, the lights and
    // the events.
    if (GetParam().withoutPanel) world.Destroy(Panel().GetObject());
    StartRace(GetParam().level);
    RoadObject& turn = FirstTurn();
    ASSERT_TRUE(world.RunUntil([&] { return Player().CurrentRoad() == &turn; }, 20 * kFramesPerSecond));
    bool frozen = false;
    world.RunUntil(
        [&] {
            frozen = frozen || TimeScale() < 1 || Step() != fullStep || AnyLightShown();
            // Returning false keeps the run going for its full 60 frames, well past the 0.3 s, or
            // 18 frames, after which a lesson would freeze the race.
            return false;
        },
        kFramesPerSecond);
    EXPECT_FALSE(frozen);
    EXPECT_EQ(Player().ShowTutorialCount(), 0);
    EXPECT_TRUE(LessonEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(Races, TutorialNoLessonTest,
                         ::testing::Values(NoLessonCase{"OnTheSecondLevel", 2, false},
                                           NoLessonCase{"InASceneWithoutThePanel", 1, true}),
                         [](const ::testing::TestParamInfo<NoLessonCase>& test) { return test.param.name; });

// ---- a lesson cut short -------------------------------------------------------

class TutorialCutShortTest;

struct CutShortCase {
    const char* name;
    /// Holding (time runs) or frozen, waiting for the first finger.
    bool holding;
    // Announces a video before the race starts. With one ready, a wreck leads to the continue
    // offer; without one the race simply gets its clock back.
    bool videoReady;
    void (*cut)(TutorialCutShortTest&);
    /// The time scale once the lesson is over: the continue offer keeps the race frozen.
    float timeScale;

    friend void PrintTo(const CutShortCase& c, std::ostream* out) { *out << c.name; }
};

// The cuts are public because the free functions in the case table call them from outside, while
// the fixture's own helpers are protected.
class TutorialCutShortTest : public TutorialLessonTest, public ::testing::WithParamInterface<CutShortCase> {
public:
    void WreckThePlayersCar() { Player().KillCar(); }
    void StopThePlayersCar() { Player().StopCar(); }
    void ReturnTheFieldToThePool() { scene.carFactory->ClearCars(); }
    // This cut runs a frame itself, so the checks see the world one frame after the car was
    // destroyed, not in the middle of its removal.
    void DestroyThePlayersCar() {
        world.Destroy(Player().GetObject());
        world.RunFrames(1);
    }
};

TEST_P(TutorialCutShortTest, LeavesTheRaceItsClock) {
    const CutShortCase& c = GetParam();
    if (c.videoReady) ads.RaiseVideoAvailability(true);
    StartRace();
    RunToTheFreeze();
    if (c.holding) {
        Finger(true);
        // Ten frames are enough for the hold to set time running, so the cut falls in the middle
        // of the hold and not in the freeze before it.
        world.RunFrames(10);
    }
    c.cut(*this);
    ExpectTheRaceHasItsClockBack(c.timeScale);
}

// Plain functions, since the table stores plain function pointers; each passes the cut on to the
// fixture.
void Wreck(TutorialCutShortTest& test) { test.WreckThePlayersCar(); }
void Stop(TutorialCutShortTest& test) { test.StopThePlayersCar(); }
void ReturnToThePool(TutorialCutShortTest& test) { test.ReturnTheFieldToThePool(); }
void Destroy(TutorialCutShortTest& test) { test.DestroyThePlayersCar(); }

// The two wreck cases differ in videoReady alone, and so in the clock expected: 1 without a video,
// 0 while the continue offer stands.
INSTANTIATE_TEST_SUITE_P(
    Ends, TutorialCutShortTest,
    ::testing::Values(CutShortCase{"WreckedWhileHolding", true, false, Wreck, 1},
                      CutShortCase{"WreckedWithAContinueOffered", true, true, Wreck, 0},
                      CutShortCase{"StoppedAtTheFinishWhileFrozen", false, false, Stop, 1},
                      CutShortCase{"BackInThePoolWhileFrozen", false, false, ReturnToThePool, 1},
                      CutShortCase{"GoneWithTheSceneWhileFrozen", false, false, Destroy, 1}),
    [](const ::testing::TestParamInfo<CutShortCase>& test) { return test.param.name; });

// A watched video brings a new field: the race teaches from its first turn again.
TEST_F(TutorialLessonTest, ARestartAfterAContinueTeachesTheFirstTurnAgain) {
    ads.RaiseVideoAvailability(true);
    StartRace();
    RunToTheFreeze();
    Finger(true);
    world.RunFrames(10);
    Player().KillCar();
    // Lifted after the wreck, so the new race does not begin with the old touch still down and its
    // lesson waits for a fresh hold.
    Finger(false);
    scene.continuePanel->ContinueButtonPressed();
    ads.RaiseVideoRewarded();
    ads.RaiseVideoClosed();
    ASSERT_TRUE(world.RunUntil([this] { return scene.gameManager->IsStarted(); },
                               static_cast<int>((CountdownSchedule::kStartSeconds + 1) * kFramesPerSecond)));
    // The car counts its lessons, so a count of 0 shows that this is a new car and not the wrecked
    // one brought back.
    EXPECT_EQ(Player().ShowTutorialCount(), 0);

    RunToTheFreeze();
    EXPECT_EQ(Player().ShowTutorialCount(), 1);
    EXPECT_EQ(Panel().tapAndHoldText->GetText(), Words(lan::kTapAndHoldFirst));
    // Had the cut lesson left its halved step behind, halving again would give a quarter of the
    // full step here.
    EXPECT_FLOAT_EQ(Step(), fullStep / 2) << "halved once, from the full step";
}

// ---- the autopilot --------------------------------------------------------------

// It joins at the freeze, its finger up: it reads, holds, never lets go early, reads, lets go.
TEST_F(TutorialLessonTest, TheAutopilotDoesAsThePromptsAsk) {
    StartRace();
    RunToTheFreeze();
    world.CreateObject("Autopilot").AddComponent<RaceAutopilot>();
    // Stops two frames short of the reading time; the six frames after it reach four past it. The
    // hold must therefore begin within that narrow window, neither early nor late.
    world.RunFrames(FramesFor(Autopilot::kReadingSeconds) - 2);
    EXPECT_EQ(TimeScale(), 0) << "still reading";
    world.RunFrames(6);
    EXPECT_EQ(TimeScale(), 1);

    bool heldOn = true;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The hold prompt appears when the finger lifts too soon, so one frame with it active
            // proves an early release.
            heldOn = heldOn && Panel().hold->ActiveSelf() == false;
            return Player().IsTutorialReleaseTime();
        },
        10 * kFramesPerSecond));
    EXPECT_TRUE(heldOn) << "it never let go before the end of the turn";
    world.RunFrames(FramesFor(Autopilot::kReadingSeconds) - 2);
    EXPECT_TRUE(Player().IsTutorialInProgress()) << "still reading";
    // The release gets the same kind of window: not yet two frames before the reading time is up,
    // and done at most four frames later.
    ASSERT_TRUE(world.RunUntil([this] { return !Player().IsTutorialInProgress(); }, 4));
    EXPECT_EQ(LessonEvents(), (std::vector<std::string>{"InGameTutorial1:Start", "InGameTutorial1:End"}));
}

}  // namespace
