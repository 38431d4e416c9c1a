// Routines: their waits, nesting and the ways they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace {

using rt::Routine;
using rt::World;

// Each routine writes to steps as it passes a point, so a test can read from the list how far it
// got and in what order.
class Host : public rt::Behaviour {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Seconds(float s) {
        steps.push_back("begin");
        co_await rt::WaitSeconds{s};
        steps.push_back("end");
    }
    Routine Realtime(float s) {
        co_await rt::WaitSecondsRealtime{s};
        steps.push_back("real");
    }
    Routine Frames() {
        co_await rt::NextFrame{};
        steps.push_back("frame1");
        co_await rt::NextFrame{};
        steps.push_back("frame2");
    }
    Routine UntilFlag() {
        // The condition reads flag through this at each check, so a test can release the routine
        // by setting the field from outside.
        co_await rt::WaitUntil{[this] { return flag; }};
        steps.push_back("flag");
    }
    Routine Inner() {
        steps.push_back("inner");
        co_await rt::NextFrame{};
        steps.push_back("inner done");
    }
    Routine Outer() {
        // The outer routine goes on only once the inner one has run to its end.
        co_await Inner();
        steps.push_back("outer");
    }
    Routine FrameEnd() {
        co_await rt::EndOfFrame{};
        steps.push_back("end of frame");
    }
    Routine StopsItself() {
        steps.push_back("before");
        // Switching off the object ends this routine while its own code is still running. The code
        // carries on to the next co_await and is not resumed after it.
        GetObject().SetActive(false);
        co_await rt::NextFrame{};
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The world is declared before host, so it is already built when this initializer creates the
    // object in it. Swapping the two members would break that.
    RoutineTest() : host(world.CreateObject("host").AddComponent<Host>()) {}
    World world;
    Host& host;
    using Steps = std::vector<std::string>;
};

TEST_F(RoutineTest, RunsAtOnceUpToFirstWait) {
    host.StartRoutine(host.Seconds(0.1f));
    EXPECT_EQ(host.steps, (Steps{"begin"}));
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale) {
    host.StartRoutine(host.Seconds(0.5f));
    // The scale is changed after the routine has started, so the wait has to follow the clock
    // frame by frame and cannot fix its end time at the start.
    world.Time().SetTimeScale(0);
    world.RunFrames(120);
    EXPECT_EQ(host.steps.size(), 1u) << "a frozen clock never ends a scaled wait";
    world.Time().SetTimeScale(2);
    world.RunFrames(14);  // 14 frames of 1/30 s game time: 0.467 s
    EXPECT_EQ(host.steps.size(), 1u);
    // Two more frames bring the game time to 16/30 = 0.533 s, past the 0.5 s asked for.
    world.RunFrames(2);
    EXPECT_EQ(host.steps, (Steps{"begin", "end"}));
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    world.Time().SetTimeScale(0);
    host.StartRoutine(host.Realtime(0.25f));
    // At 1/60 s a frame, 14 frames make 0.233 s and 16 make 0.267 s, one frame to either side of
    // the 0.25 s wait.
    world.RunFrames(14);
    EXPECT_TRUE(host.steps.empty());
    world.RunFrames(2);
    EXPECT_EQ(host.steps, (Steps{"real"}));
}

TEST_F(RoutineTest, NextFrameWaitsOneFrameEach) {
    host.StartRoutine(host.Frames());
    world.RunFrame(0.01f);
    EXPECT_EQ(host.steps, (Steps{"frame1"}));
    world.RunFrame(0.01f);
    EXPECT_EQ(host.steps, (Steps{"frame1", "frame2"}));
}

TEST_F(RoutineTest, ConditionIsCheckedEachFrame) {
    auto handle = host.StartRoutine(host.UntilFlag());
    world.RunFrames(3);
    EXPECT_TRUE(world.Routines().IsRunning(handle));
    host.flag = true;
    world.RunFrame(0.01f);
    EXPECT_EQ(host.steps, (Steps{"flag"}));
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, ConditionAlreadyTrueDoesNotSuspend) {
    host.flag = true;
    // The routine finishes inside this call, with no frame run at all.
    host.StartRoutine(host.UntilFlag());
    EXPECT_EQ(host.steps, (Steps{"flag"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.steps, (Steps{"inner"}));
    // One frame ends the inner wait and also carries the outer routine on; the return to the outer
    // one costs no extra frame.
    world.RunFrame(0.01f);
    EXPECT_EQ(host.steps, (Steps{"inner", "inner done", "outer"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    host.StartRoutine(host.FrameEnd());
    world.RunFrame(0.01f);
    EXPECT_EQ(host.steps, (Steps{"end of frame"}));
}

TEST_F(RoutineTest, StoppedByHandle) {
    auto handle = host.StartRoutine(host.Seconds(0.1f));
    host.StopRoutine(handle);
    // Twenty frames are well beyond the 0.1 s wait, so a routine that was still alive would have
    // written "end".
    world.RunFrames(20);
    EXPECT_EQ(host.steps, (Steps{"begin"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOwnerEndsRoutinesButDisablingDoesNot) {
    host.StartRoutine(host.Frames());
    host.SetEnabled(false);
    world.RunFrame(0.01f);
    EXPECT_EQ(host.steps, (Steps{"frame1"})) << "a disabled behaviour's routines go on";
    host.GetObject().SetActive(false);
    // No frame runs between switching off and on again, so the routine must end at the moment of
    // deactivation, and reactivating does not bring it back.
    host.GetObject().SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(host.steps, (Steps{"frame1"}));
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectEndsCleanly) {
    host.StartRoutine(host.StopsItself());
    // The routine has already switched its object off within StartRoutine. Being active again must
    // not let it resume.
    host.GetObject().SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(host.steps, (Steps{"before"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingOwnerEndsRoutines) {
    host.StartRoutine(host.Seconds(0.05f));
    // The host goes with its object, so from here on the test asks only the world and leaves the
    // host reference alone.
    world.Destroy(host.GetObject());
    world.RunFrames(10);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    host.GetObject().SetActive(false);
    auto handle = host.StartRoutine(host.Frames());
    // A refused start gives a handle that tests as false.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(host.steps.empty());
}

}  // namespace
