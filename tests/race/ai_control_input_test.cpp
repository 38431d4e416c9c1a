// The computer drivers: the timer driver's beat and the guide-area driver's
// hooks and releases, with a real car moved by hand between guide areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/box_collider2d.hpp"
#include "platform/system/random.hpp"
#include "race/ai_control_input.hpp"
#include "race/race_layers.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

// Steps a computer driver by hand and counts the frames until its hold flips, because the timing
// is what is being tested. The driver asks its car which guide areas are near, so the tests move
// the car onto an area, wait for the change and move it back to open road. One driver object
// carries its state from step to step, so a lap starts from what the last one left. The areas
// stand 10 apart and measure 2, so the car meets one at a time. The swing test at the end lets the
// race drive the car instead.
constexpr rt::Vec2 kOpenRoad{0, 0};
constexpr rt::Vec2 kFlingGuide{0, 10};
constexpr rt::Vec2 kEarlyReleaseGuide{0, 20};
constexpr rt::Vec2 kReleaseGuide{0, 30};

// The car stands still (the race host is not started): the test moves it and
// drives the driver once after each frame.
class ComputerDriverTest : public RaceTest {
protected:
    ComputerDriverTest() {
        host.started = false;
        car = &TakeCar(false);
        Guide(race_layers::kAIFlingGuide, kFlingGuide);
        Guide(race_layers::kAIEarlyReleaseGuide, kEarlyReleaseGuide);
        Guide(race_layers::kAIReleaseGuide, kReleaseGuide);
        MoveTo(kOpenRoad);
        Frames(1);
    }

    void Guide(const char* layer, rt::Vec2 at) {
        rt::Object& area = world.CreateObject(layer);
        area.SetLayer(rt::Physics2D::Of(world).Layers().IndexOf(layer));
        area.SetPosition({at, 0});
        // As a trigger the area can be detected without pushing the car out of it.
        area.AddComponent<rt::BoxCollider2D>(rt::Vec2{2, 2}).SetIsTrigger(true);
    }
    void MoveTo(rt::Vec2 at) { car->GetObject().SetPosition({at, 0}); }
    bool Step() {
        Frames(1);
        driver.Drive(*car);
        return driver.IsFlinging;
    }
    /// Frames driven until the hold becomes `holding`; -1 if not within `limit`.
    int FramesUntil(bool holding, int limit = 300) {
        // Compares the state, not a change: if the driver already holds as asked after the first
        // step, the answer is 1.
        for (int frame = 1; frame <= limit; ++frame) {
            if (Step() == holding) return frame;
        }
        return -1;
    }
    // Rounds up to whole frames. The thousandth taken off first keeps float noise from adding a
    // frame: 6.0000005 gives 6, while 6.5 gives 7.
    static int FramesOf(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)); }

    AIControlInput driver;
    Car* car = nullptr;
};

class GuideDriverTest : public ComputerDriverTest {
protected:
    // IsSmart selects the guide-area driver. The timer tests leave it alone.
    GuideDriverTest() { driver.IsSmart = true; }

    /// Onto the fling guide until the driver holds; the frames that took.
    int Hook() {
        MoveTo(kFlingGuide);
        const int frames = FramesUntil(true);
        MoveTo(kOpenRoad);
        return frames;
    }
    /// Onto a release area until the driver lets go; the frames that took.
    int LetGo(rt::Vec2 releaseArea = kReleaseGuide) {
        MoveTo(releaseArea);
        const int frames = FramesUntil(false);
        MoveTo(kOpenRoad);
        return frames;
    }
};

TEST_F(GuideDriverTest, AStrongDriverHooksAtOnceAndSwingsOnUpToHalfASecondPastTheReleaseArea) {
    // The two ends of Difficulty mirror each other: at 1 the hook is immediate and the release
    // varies, at 0 the hook varies and the release is immediate.
    driver.Difficulty = 1;
    int longestSwingOn = 0;
    for (int lap = 0; lap < 12; ++lap) {
        EXPECT_EQ(Hook(), 2) << "seen on the first frame on the guide, held on the next";
        EXPECT_TRUE(Step()) << "it holds on between the guides";
        const int swingOn = LetGo();
        ASSERT_GE(swingOn, 1);
        EXPECT_LE(swingOn, 1 + FramesOf(0.5f));
        longestSwingOn = std::max(longestSwingOn, swingOn);
    }
    // The upper bound alone would also pass for a driver that lets go at once, so the longest of
    // twelve laps has to exceed a quarter of a second.
    EXPECT_GT(longestSwingOn, FramesOf(0.25f)) << "it does hold on past the area";
}

struct ReleaseAreaCase {
    const char* name;
    rt::Vec2 at;
};

class WeakGuideDriverTest : public GuideDriverTest, public ::testing::WithParamInterface<ReleaseAreaCase> {};

TEST_P(WeakGuideDriverTest, LetsGoOnTheFrameAfterReachingAReleaseArea) {
    driver.Difficulty = 0;
    for (int lap = 0; lap < 5; ++lap) {
        ASSERT_GT(Hook(), 0);
        EXPECT_EQ(LetGo(GetParam().at), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(EarlyOrNormal, WeakGuideDriverTest,
                         ::testing::Values(ReleaseAreaCase{"EarlyRelease", kEarlyReleaseGuide},
                                           ReleaseAreaCase{"Release", kReleaseGuide}),
                         CaseName<ReleaseAreaCase>);

TEST_F(GuideDriverTest, AWeakDriverWaitsUpToTheFullFlingDelay) {
    driver.Difficulty = 0;
    // Uses up the first hold, whose wait is much shorter, so that the laps below measure the
    // ordinary delay.
    Hook();
    LetGo();
    int longestWait = 0;
    for (int lap = 0; lap < 12; ++lap) {
        const int wait = Hook();
        // One frame to see the guide and one to hold is the least possible.
        ASSERT_GE(wait, 2);
        EXPECT_LE(wait, 2 + FramesOf(driver.maxWaitFling));
        longestWait = std::max(longestWait, wait);
        LetGo();
    }
    EXPECT_GT(longestWait, 2 + FramesOf(driver.maxWaitFling / 2));
}

TEST_F(GuideDriverTest, TheFirstHoldOfARaceWaitsAtMostATenthOfTheDelay) {
    // A long delay tells a tenth of it clearly from the whole.
    driver.maxWaitFling = 3;
    // Taken before any step, so assigning it back restores the first-hold mark along with the rest
    // of the driver's state.
    const AIControlInput freshCopy = driver;
    for (int race = 0; race < 8; ++race) {
        // A different seed for each race varies the waits, and fixed seeds make a failure
        // repeatable.
        rt::Random::Shared().Seed(static_cast<std::uint64_t>(race));
        driver = freshCopy;
        EXPECT_TRUE(driver.IsFirstFling());
        // A tenth of 3 s is 0.3 s, on top of the two frames for seeing and holding.
        EXPECT_LE(Hook(), 2 + FramesOf(0.3f));
        EXPECT_FALSE(driver.IsFirstFling());
        LetGo();
    }
    int longestLaterWait = 0;
    for (int lap = 0; lap < 6; ++lap) {
        longestLaterWait = std::max(longestLaterWait, Hook());
        LetGo();
    }
    EXPECT_GT(longestLaterWait, 2 + FramesOf(0.3f)) << "later holds wait up to the whole delay";
}

TEST_F(GuideDriverTest, WithoutAFlingGuideItNeverHolds) {
    EXPECT_EQ(FramesUntil(true, FramesOf(2)), -1);
    MoveTo(kReleaseGuide);
    EXPECT_EQ(FramesUntil(true, FramesOf(1)), -1);
}

TEST_F(ComputerDriverTest, TheTimerDriverHoldsForATenthOfASecondInEveryFifth) {
    // Lengths of alternating runs, starting with a wait: even entries are waits and odd ones
    // holds.
    std::vector<int> runs{0};
    bool holding = false;
    for (int frame = 0; frame < FramesOf(2); ++frame) {
        // The new run is opened before the frame is counted, so the frame of the flip belongs to
        // the new run.
        if (Step() != holding) {
            holding = !holding;
            runs.push_back(0);
        }
        ++runs.back();
    }
    runs.pop_back();  // cut short by the end of the test
    // Two seconds of 0.1 s runs give about 20. Dropping the last one and allowing for rounding
    // leaves at least 18.
    ASSERT_GE(runs.size(), 18u);
    EXPECT_GE(runs.front(), FramesOf(0.1f) - 1) << "it starts by waiting";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The index is split for the message: entry 5 is odd and reads as hold 2.
        EXPECT_NEAR(runs[i], FramesOf(0.1f), 1) << (i % 2 ? "hold " : "wait ") << i / 2;
    }
}

TEST_F(ComputerDriverTest, TheTimerDriverIgnoresTheGuides) {
    MoveTo(kFlingGuide);
    const int firstHold = FramesUntil(true);
    EXPECT_NEAR(firstHold, FramesOf(0.1f), 1);
    MoveTo(kReleaseGuide);
    EXPECT_NEAR(FramesUntil(false), FramesOf(0.1f), 1);
}

// The car drives and swings for real here, round a pin level with it on its right.
class TimerDriverSwingTest : public RaceTest {
protected:
    TimerDriverSwingTest() {
        TestSegment& turn = Turn({3, 0});
        car = &TakeCar(false);
        car->SetLastPinRoad(&turn);
        AIControlInput timer;
        timer.WaitTime = 0.4f;
        timer.PressTime = 0.2f;
        // The car owns a copy, so later changes to the local timer would not reach it.
        car->SetDriver(std::make_unique<AIControlInput>(timer));
    }
    bool Holding() const { return car->Driver()->IsFlinging; }
    /// A release area round the car where it is now.
    void ReleaseAreaHere() {
        rt::Object& area = world.CreateObject(race_layers::kAIReleaseGuide);
        area.SetLayer(rt::Physics2D::Of(world).Layers().IndexOf(race_layers::kAIReleaseGuide));
        area.SetPosition(car->GetObject().Position());
        area.AddComponent<rt::BoxCollider2D>(rt::Vec2{4, 4}).SetIsTrigger(true);
    }

    Car* car = nullptr;
};

TEST_F(TimerDriverSwingTest, HoldsThroughTheSwingAndLetsGoAHoldAfterTheReleaseArea) {
    ASSERT_TRUE(world.RunUntil([&] { return car->IsRotationStarted(); }, 60));
    // At 60 frames a second this is 1.5 s, far longer than the 0.2 s of PressTime, so the swing
    // must be what keeps the hold.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        ASSERT_TRUE(Holding()) << "still swinging " << frame + 1 << " frames past the beat's hold";
    }
    ReleaseAreaHere();
    int heldOn = 0;
    // The comma expression counts a check that finds the hold still on and then yields false, so
    // the world runs on. The check that finds it released ends the run uncounted.
    ASSERT_TRUE(world.RunUntil([&] { return !Holding() || (++heldOn, false); }, 60));
    EXPECT_NEAR(heldOn, 12, 2) << "a hold of 0.2 s past the area";
}

}  // namespace
}  // namespace race_test
