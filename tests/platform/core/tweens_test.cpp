// Tweens: transforms and values animated along a curve, advanced by the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"

namespace {

using rt::Color;
using rt::Ease;
using rt::Object;
using rt::TweenOptions;
using rt::Tweens;
using rt::Vec3;
using rt::World;

// Frames of an eighth of a second add up exactly, so tween ends fall on frames.
constexpr float kFrame = 0.125f;

class TweensTest : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the frame length is set on a finished
    // world before any frame has run.
    TweensTest() { world.SetHeadlessFrameSeconds(kFrame); }

    World world;
    // Both references belong to the world above, which has to be declared first.
    Tweens& tweens = Tweens::Of(world);
    Object& object = world.CreateObject("button");
};

// Asking again returns the same system, so code that calls Of separately shares one set of running
// tweens.
TEST_F(TweensTest, TheWorldHasOneTweenSystem) { EXPECT_EQ(&Tweens::Of(world), &tweens); }

// What the callbacks of one tween have reported. The progress starts at -1, which is no valid
// share of the way, so a missing update cannot pass for a real one.
struct Outcome {
    int completions = 0;
    float lastProgress = -1;
    float value = 0;
    Color color;
};

// One way of starting a tween, paired with the check of its end state. Both are std::function
// because some of the lambdas capture colours, which a plain function pointer could not hold.
struct TweenKind {
    const char* label;
    std::function<void(Tweens&, Object&, Outcome&, TweenOptions)> start;
    std::function<void(const Object&, const Outcome&)> expectEnd;
};

TEST_F(TweensTest, EachKindEndsExactlyOnItsEndValueAndCompletesOnce) {
    Object& parent = world.CreateObject("panel");
    // The parent's offset makes world and local positions differ, so MoveTo and MoveToLocal cannot
    // be mistaken for each other.
    parent.SetLocalPosition({2, 3, 0});
    const Color from{0.1f, 0.2f, 0.3f, 0.4f}, to{0.9f, 0.7f, 0.3f, 0.05f};
    const TweenKind kinds[] = {
        {"ScaleTo", [](Tweens& t, Object& o, Outcome&, TweenOptions opt) { t.ScaleTo(o, {0.7f, 1.3f, 0.9f}, 1, std::move(opt)); },
         [](const Object& o, const Outcome&) { EXPECT_EQ(o.LocalScale(), Vec3(0.7f, 1.3f, 0.9f)); }},
        {"MoveTo", [](Tweens& t, Object& o, Outcome&, TweenOptions opt) { t.MoveTo(o, {-4.1f, 7.3f, 0}, 1, std::move(opt)); },
         [](const Object& o, const Outcome&) {
             // The world target is reached through the parent: local x is -4.1 - 2 = -6.1, and
             // adding the 2 again may round. That is why this kind alone is compared with a
             // tolerance.
             EXPECT_NEAR(o.Position().x, -4.1f, 1e-5);
             EXPECT_NEAR(o.Position().y, 7.3f, 1e-5);
         }},
        {"MoveToLocal",
         [](Tweens& t, Object& o, Outcome&, TweenOptions opt) { t.MoveToLocal(o, {-4.1f, 7.3f, 0}, 1, std::move(opt)); },
         [](const Object& o, const Outcome&) { EXPECT_EQ(o.LocalPosition(), Vec3(-4.1f, 7.3f, 0)); }},
        {"RotateTo", [](Tweens& t, Object& o, Outcome&, TweenOptions opt) { t.RotateTo(o, -77.7f, 1, std::move(opt)); },
         [](const Object& o, const Outcome&) { EXPECT_EQ(o.LocalRotation(), -77.7f); }},
        {"ValueTo",
         [](Tweens& t, Object& o, Outcome& out, TweenOptions opt) {
             // The setter writes into the outcome of the current loop pass. That reference holds
             // because the tween has ended before the pass does, as the running count confirms.
             t.ValueTo(o, 0.3f, 12.9f, 1, [&out](float v) { out.value = v; }, std::move(opt));
         },
         [](const Object&, const Outcome& out) { EXPECT_EQ(out.value, 12.9f); }},
        {"ColorTo",
         [from, to](Tweens& t, Object& o, Outcome& out, TweenOptions opt) {
             t.ColorTo(o, from, to, 1, [&out](Color c) { out.color = c; }, std::move(opt));
         },
         [to](const Object&, const Outcome& out) { EXPECT_EQ(out.color, to); }},
    };
    for (const TweenKind& kind : kinds) {
        SCOPED_TRACE(kind.label);
        Object& target = world.CreateObject(kind.label, &parent);
        target.SetLocalScale({0.1f, 0.2f, 0.3f});
        target.SetLocalPosition({0.1f, 0.2f, 0});
        target.SetLocalRotation(33.3f);
        Outcome outcome;
        // EaseOutBack overshoots its target before it settles, so an exact end value shows that
        // the last step lands on the target itself.
        kind.start(tweens, target, outcome,
                   {.ease = Ease::EaseOutBack,
                    .onUpdate = [&outcome](float p) { outcome.lastProgress = p; },
                    .onComplete = [&outcome] { ++outcome.completions; }});
        // Seven frames make 0.875 s, just short of the 1 s duration; the eighth reaches it
        // exactly.
        world.RunFrames(7);
        EXPECT_EQ(outcome.completions, 0);
        world.RunFrames(1);
        kind.expectEnd(target, outcome);
        EXPECT_EQ(outcome.lastProgress, 1);
        // Further frames show that a finished tween is gone and does not complete a second time.
        world.RunFrames(3);
        EXPECT_EQ(outcome.completions, 1);
        EXPECT_EQ(tweens.RunningCount(), 0u);
    }
}

TEST_F(TweensTest, ATweenOfWholeFramesEndsOnItsLastFrame) {
    // Unlike an eighth, 1/60 has no exact binary form, so sixty added steps may miss 1 by a
    // rounding error. The tween must still end on frame 60, neither one earlier nor one later.
    world.SetHeadlessFrameSeconds(1.0f / 60.0f);
    bool done = false;
    tweens.ScaleTo(object, {2, 2, 2}, 1, {.onComplete = [&] { done = true; }});
    world.RunFrames(59);
    EXPECT_FALSE(done);
    world.RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, ZeroOrNegativeDurationJumpsToTheEndOnTheFirstUpdate) {
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        int completions = 0;
        // Put back for each duration, since the previous pass left the object at 90.
        object.SetLocalRotation(10);
        tweens.RotateTo(object, 90, seconds, {.onComplete = [&] { ++completions; }});
        EXPECT_EQ(object.LocalRotation(), 10);  // nothing moves before the world's tween step
        world.RunFrame(kFrame);
        EXPECT_EQ(object.LocalRotation(), 90);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweensTest, TheEaseShapesTheWayThere) {
    // The expected shares follow from the curves: the sine gives (1 - cos(45°)) / 2 = 0.1464, and
    // the exponential gives 1 - 2^-2.5 = 0.8232.
    struct Case {
        Ease ease;
        float quarterWay;  // eased share of the way after a quarter of the time
    };
    for (Case c : {Case{Ease::Linear, 0.25f}, Case{Ease::EaseInOutSine, 0.1464466f}, Case{Ease::EaseOutExpo, 0.8232233f}}) {
        SCOPED_TRACE(rt::EaseName(c.ease));
        object.SetLocalScale(Vec3::Zero());
        float value = 0;
        // The two tweens share an object, so they need different names; with the same name the
        // second would replace the first.
        tweens.ScaleTo(object, {4, 4, 4}, 1, {.name = "grow", .ease = c.ease});
        tweens.ValueTo(object, 0, 4, 1, [&](float v) { value = v; }, {.name = "count", .ease = c.ease});
        // Two of eight frames are a quarter of the time. With the sine curve, both the scale and
        // the value should then be 4 * 0.1464 = 0.586.
        world.RunFrames(2);
        EXPECT_NEAR(object.LocalScale().x, 4 * c.quarterWay, 1e-4);
        EXPECT_NEAR(value, 4 * c.quarterWay, 1e-4);
        // The remaining six frames finish both tweens, so the next curve starts with nothing left
        // running on the object.
        world.RunFrames(6);
    }
}

TEST_F(TweensTest, RotationGoesTheWayTheNumbersSay) {
    object.SetLocalRotation(350);
    tweens.RotateTo(object, 10, 1);
    world.RunFrames(4);
    // Angles are interpolated as plain numbers: 350 + (10 - 350) * 0.5 = 180. A shortest-way turn
    // would be passing 0 at this point.
    EXPECT_FLOAT_EQ(object.LocalRotation(), 180);  // back through 180, not forward through 0
}

// ---- names and stopping -----------------------------------------------------

TEST_F(TweensTest, StoppingScaleOutLetsScaleInTakeOver) {
    int scaleOutDone = 0, scaleInDone = 0;
    tweens.ScaleTo(object, Vec3::Zero(), 1, {.name = "ScaleOut", .onComplete = [&] { ++scaleOutDone; }});
    // Four of eight frames bring the scale from 1 down to 0.5.
    world.RunFrames(4);
    const Vec3 halfWay = object.LocalScale();
    // Needed because the two names differ: ScaleIn would not replace ScaleOut, and both would go
    // on writing the same scale.
    tweens.Stop(object, "ScaleOut");
    tweens.ScaleTo(object, Vec3::One(), 1, {.name = "ScaleIn", .onComplete = [&] { ++scaleInDone; }});
    EXPECT_FALSE(tweens.IsRunning(object, "ScaleOut"));
    EXPECT_TRUE(tweens.IsRunning(object, "ScaleIn"));
    EXPECT_EQ(tweens.RunningCount(), 1u);
    world.RunFrame(kFrame);
    EXPECT_GT(object.LocalScale().x, halfWay.x);  // grows from where the old tween left it
    // Ten frames are more than the seven that remain, so a stopped tween that was still alive
    // would also have had time to complete.
    world.RunFrames(10);
    EXPECT_EQ(object.LocalScale(), Vec3::One());
    // Stopping is not completing, so the callback of the stopped tween stays uncalled.
    EXPECT_EQ(scaleOutDone, 0);
    EXPECT_EQ(scaleInDone, 1);
}

TEST_F(TweensTest, StartingASameNamedTweenReplacesTheRunningOne) {
    int firstDone = 0;
    const auto first = tweens.ScaleTo(object, {5, 5, 5}, 1, {.name = "Pulse", .onComplete = [&] { ++firstDone; }});
    world.RunFrames(2);
    // The first tween is at 1 + 4 * 0.25 = 2 when this one takes its name. The old handle stops
    // counting as running, and its target of 5 is never reached.
    const auto second = tweens.ScaleTo(object, {3, 3, 3}, 1, {.name = "Pulse"});
    EXPECT_FALSE(tweens.IsRunning(first));
    EXPECT_TRUE(tweens.IsRunning(second));
    world.RunFrames(10);
    EXPECT_EQ(object.LocalScale(), Vec3(3, 3, 3));
    EXPECT_EQ(firstDone, 0);
}

// A name is matched together with its object, so both "Pulse" tweens reach their own targets and
// complete.
TEST_F(TweensTest, SameNamedTweensOnDifferentObjectsRunSideBySide) {
    Object& other = world.CreateObject("other");
    int done = 0;
    tweens.ScaleTo(object, {2, 2, 2}, 1, {.name = "Pulse", .onComplete = [&] { ++done; }});
    tweens.ScaleTo(other, {3, 3, 3}, 1, {.name = "Pulse", .onComplete = [&] { ++done; }});
    // Stopping a name that the object has no tween for does nothing, and its "Pulse" carries on.
    tweens.Stop(other, "Unrelated");
    world.RunFrames(8);
    EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(other.LocalScale(), Vec3(3, 3, 3));
    EXPECT_EQ(done, 2);
}

TEST_F(TweensTest, UnnamedTweensNeverReplaceEachOther) {
    // Neither tween is given a name, so the second one joins the first on the same object and both
    // run to their ends.
    tweens.ScaleTo(object, {2, 2, 2}, 1);
    tweens.RotateTo(object, 90, 1);
    EXPECT_EQ(tweens.RunningCount(), 2u);
    EXPECT_FALSE(tweens.IsRunning(object, ""));
    world.RunFrames(8);
    EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(object.LocalRotation(), 90);
}

TEST_F(TweensTest, StoppedTweensFreezeWhereTheyAreWithoutCompleting) {
    Object& other = world.CreateObject("other");
    int done = 0;
    const auto byHandle = tweens.MoveToLocal(object, {8, 0, 0}, 1, {.onComplete = [&] { ++done; }});
    tweens.RotateTo(other, 80, 1, {.onComplete = [&] { ++done; }});
    tweens.ScaleTo(other, {2, 2, 2}, 1, {.name = "grow", .onComplete = [&] { ++done; }});
    world.RunFrames(2);
    tweens.Stop(byHandle);
    // StopAll ends the named and the unnamed tween of this object alike. The tween on the first
    // object was stopped separately, through its handle.
    tweens.StopAll(other);
    EXPECT_FALSE(tweens.IsRunning(byHandle));
    EXPECT_EQ(tweens.RunningCount(), 0u);
    world.RunFrames(10);
    // After two of eight frames the values stay at 8 * 0.25 = 2 and 80 * 0.25 = 20. Stopping
    // neither goes back to the start nor jumps to the end.
    EXPECT_EQ(object.LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(other.LocalRotation(), 20);
    EXPECT_EQ(done, 0);
}

// ---- time -------------------------------------------------------------------

TEST_F(TweensTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    tweens.MoveToLocal(object, {10, 0, 0}, 0.5f, {.delay = 0.5f});
    world.RunFrames(3);
    EXPECT_EQ(object.LocalPosition(), Vec3::Zero());
    // Moved during the delay, so a start value stored when the tween was created would show up as
    // a jump back to 0.
    object.SetLocalPosition({6, 0, 0});
    world.RunFrames(1);  // the delay ends exactly here
    EXPECT_EQ(object.LocalPosition(), Vec3(6, 0, 0));
    world.RunFrames(2);
    // Two of the four moving frames are done: 6 + (10 - 6) * 0.5 = 8.
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 8);
    world.RunFrames(2);
    EXPECT_EQ(object.LocalPosition(), Vec3(10, 0, 0));
}

TEST_F(TweensTest, UnscaledTweensRunWhileTheGameIsFrozen) {
    Object& hud = world.CreateObject("hud");
    int frozenDone = 0, hudDone = 0;
    tweens.ScaleTo(object, {2, 2, 2}, 1, {.onComplete = [&] { ++frozenDone; }});
    tweens.ScaleTo(hud, {2, 2, 2}, 1, {.ignoreTimeScale = true, .onComplete = [&] { ++hudDone; }});
    // With the scale at 0 the game clock stands still. Only the tween that ignores the scale gets
    // the eight frames of 0.125 s that it needs.
    world.Time().SetTimeScale(0);
    world.RunFrames(8);
    EXPECT_EQ(hud.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(hudDone, 1);
    EXPECT_EQ(object.LocalScale(), Vec3::One());
    EXPECT_EQ(frozenDone, 0);

    world.Time().SetTimeScale(2);
    // At double speed a frame counts for 0.25 s, so four frames fill the whole second. The frozen
    // time has not been added to the tween's progress.
    world.RunFrames(4);
    EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(frozenDone, 1);
}

TEST_F(TweensTest, TweensKeepRunningOnInactiveObjects) {
    // Switching an object off ends its routines but not its tweens, so a hidden object still
    // reaches its end value.
    object.SetActive(false);
    tweens.ScaleTo(object, Vec3::Zero(), 1);
    world.RunFrames(8);
    EXPECT_EQ(object.LocalScale(), Vec3::Zero());
}

// ---- lifetime and callbacks -------------------------------------------------

TEST_F(TweensTest, DestroyedObjectsTweensEndSilently) {
    int updates = 0, completions = 0;
    // Kept in a variable and passed as an lvalue, so two tweens can start with the same callbacks.
    auto count = TweenOptions{.onUpdate = [&](float) { ++updates; }, .onComplete = [&] { ++completions; }};
    tweens.ScaleTo(object, {2, 2, 2}, 1, count);
    tweens.ValueTo(object, 0, 1, 1, [&](float) { ++updates; }, count);
    // This tween is still in its delay when the object is destroyed, so waiting tweens have to be
    // dropped as well as moving ones.
    tweens.RotateTo(object, 45, 1, {.delay = 5, .onComplete = [&] { ++completions; }});
    world.RunFrames(2);
    world.Destroy(object);
    // Two frames of updates have been counted by now. Comparing with this number shows that none
    // follow the destruction.
    const int updatesBefore = updates;
    world.RunFrames(12);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweensTest, ACallbackMayDestroyTheObjectMidPass) {
    int completions = 0;
    // Both tweens end on the second frame. This one was started first, so its callback destroys
    // the object before the rotation's completion is due in the same pass.
    tweens.ScaleTo(object, {2, 2, 2}, 0.25f, {.onComplete = [&] { world.Destroy(object); }});
    tweens.RotateTo(object, 90, 0.25f, {.onComplete = [&] { ++completions; }});
    world.RunFrames(4);
    EXPECT_EQ(completions, 0);  // its object went in the same pass
    EXPECT_EQ(tweens.RunningCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(TweensTest, CompletionMayChainATweenOfTheSameName) {
    int legs = 0;
    // Runs as the completion of the first "Pop" and starts a second tween under that name. The
    // finished tween must neither block the new one nor take it along when it is removed.
    std::function<void()> popBack = [&] {
        ++legs;
        tweens.ScaleTo(object, Vec3::One(), 0.5f, {.name = "Pop", .onComplete = [&] { ++legs; }});
    };
    tweens.ScaleTo(object, {2, 2, 2}, 0.5f, {.name = "Pop", .onComplete = popBack});
    world.RunFrames(4);
    // The chained tween has been started but not yet advanced, so the object still shows the first
    // end value while "Pop" counts as running.
    EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(tweens.IsRunning(object, "Pop"));
    world.RunFrames(4);
    EXPECT_EQ(object.LocalScale(), Vec3::One());
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweensTest, CallbacksMayStartManyTweensAndStopOthersMidPass) {
    std::vector<Object*> sparks;
    for (int i = 0; i < 64; ++i) sparks.push_back(&world.CreateObject("spark"));
    Object& victim = world.CreateObject("victim");
    int victimDone = 0;
    // The duration is a single frame, so this update runs once. In a longer tween it would start
    // the tweens of the sparks anew each frame.
    tweens.ScaleTo(object, {2, 2, 2}, kFrame, {.onUpdate = [&](float) {
        // Adding 64 tweens during the pass is meant to make the list grow while it is being
        // walked, so nothing may hold on to an old position in memory.
        for (Object* spark : sparks) tweens.MoveToLocal(*spark, {1, 1, 0}, 0.5f);
        tweens.StopAll(victim);
    }});
    // Started after the tween that stops it, so it is stopped before its first step and the
    // victim's angle stays at 0.
    tweens.RotateTo(victim, 90, 1, {.onComplete = [&] { ++victimDone; }});
    world.RunFrame(kFrame);
    EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 2));
    // The one-frame tween has finished and the victim's was stopped, which leaves one tween for
    // each spark.
    EXPECT_EQ(tweens.RunningCount(), sparks.size());
    EXPECT_EQ(sparks.front()->LocalPosition(), Vec3::Zero());  // new tweens join next frame
    world.RunFrames(4);
    for (Object* spark : sparks) EXPECT_EQ(spark->LocalPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(victim.LocalRotation(), 0);
    EXPECT_EQ(victimDone, 0);
}

TEST_F(TweensTest, StoppingItselfOnTheLastUpdateSkipsCompletion) {
    int completions = 0;
    // Filled in only when ScaleTo returns, so the lambda captures it by reference. That works
    // because callbacks run during the world's frames and not inside ScaleTo.
    rt::TweenHandle handle;
    auto stopAtTheEnd = [&](float progress) {
        // The last update reports exactly 1 and comes before the completion, so a stop here still
        // prevents it. The end value has been applied already.
        if (progress == 1) tweens.Stop(handle);
    };
    handle = tweens.ScaleTo(object, {2, 2, 2}, 0.25f, {.onUpdate = stopAtTheEnd, .onComplete = [&] { ++completions; }});
    world.RunFrames(4);
    EXPECT_EQ(object.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 0);
}

// ---- shake ------------------------------------------------------------------

TEST_F(TweensTest, ShakeSwingsWithinItsAmplitudeFadesAndSettlesOnTheStartAngle) {
    constexpr int kFrames = 60;
    world.SetHeadlessFrameSeconds(1.0f / kFrames);
    object.SetLocalRotation(30);
    bool done = false;
    tweens.ShakeRotation(object, 12, 1, {.onComplete = [&] { done = true; }});
    float widestEarly = 0, widestLate = 0;
    // Stops one frame short of the end, so the shake is still running in each frame that is
    // measured.
    for (int frame = 1; frame < kFrames; ++frame) {
        world.RunFrames(1);
        const float offset = std::abs(object.LocalRotation() - 30);
        EXPECT_LE(offset, 12 + 1e-4) << "frame " << frame;
        // The reference picks which maximum to update: frames 1 to 29 count as early, 30 to 59 as
        // late.
        float& widest = frame < kFrames / 2 ? widestEarly : widestLate;
        widest = std::max(widest, offset);
    }
    EXPECT_GT(widestEarly, 6);
    // The fade is checked by comparing the halves: the widest early swing must be more than twice
    // the widest late one.
    EXPECT_GT(widestEarly, 2 * widestLate);
    EXPECT_FALSE(done);
    world.RunFrames(1);
    EXPECT_TRUE(done);
    // Compared exactly: the last frame has to put back the stored angle, not the sum of the
    // swings, which could leave a rounding error.
    EXPECT_EQ(object.LocalRotation(), 30);
}

}  // namespace
