// The scale pops of behaviours and panels.
#include <gtest/gtest.h>

#include "foundation/anim_helper.hpp"
#include "foundation/base_behaviour.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"

namespace {

using rt::Vec3;
using rt::World;

class ScaleAnimationsTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(ScaleAnimationsTest, ScaleInTakesOverFromScaleOut) {
    auto& popper = world.CreateObject("button").AddComponent<Quorvane::BaseBehaviour>();
    popper.ScaleOut(0.5f);
    // Six frames of a sixtieth of a second make 0.1 s, so the 0.5 s scale-out is still under way
    // when the scale-in starts.
    world.RunFrames(6);
    popper.ScaleIn(0.2f, {2, 2, 2});
    // This brings the total to 0.6 s, past the end of both animations, so a scale-out left running
    // would show in the final scale.
    world.RunFrames(30);
    EXPECT_EQ(popper.GetObject().LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(ScaleAnimationsTest, ScaleOutEndsAtNothing) {
    auto& popper = world.CreateObject("button").AddComponent<Quorvane::BaseBehaviour>();
    popper.ScaleOut(0.2f);
    world.RunFrames(30);
    EXPECT_EQ(popper.GetObject().LocalScale(), Vec3::Zero());
}

TEST_F(ScaleAnimationsTest, PanelInSnapsToSmallThenGrowsWhileTimeIsFrozen) {
    rt::Object& panel = world.CreateObject("Popup");
    // The scale is animated on the child named root, not on the panel object itself.
    rt::Object& root = world.CreateObject("root", &panel);
    // At time scale 0 the scaled clock stands still, so the panel can grow only on unscaled time.
    world.Time().SetTimeScale(0);
    Quorvane::AnimHelper::PanelInAnim(0.3f, panel);
    // No frame has run yet, so the small scale must be set by the call itself.
    EXPECT_EQ(root.LocalScale(), (Vec3{0.2f, 0.2f, 0.2f}));
    world.RunFrames(30);
    EXPECT_EQ(root.LocalScale(), Vec3::One());
}

TEST_F(ScaleAnimationsTest, PanelOutCallsItsFinishOnce) {
    rt::Object& panel = world.CreateObject("Popup");
    rt::Object& root = world.CreateObject("root", &panel);
    int finished = 0;
    Quorvane::AnimHelper::PanelOutAnim(0.3f, panel, [&] { ++finished; });
    world.RunFrames(30);
    // The 0.5 s run goes well past the 0.3 s animation, so a repeated call would be counted.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(root.LocalScale(), (Vec3{0.2f, 0.2f, 0.2f}));
}

TEST_F(ScaleAnimationsTest, PanelWithoutRootLogsAndStillCloses) {
    rt::testing::CapturedErrors errors;
    rt::Object& panel = world.CreateObject("Broken");
    int finished = 0;
    Quorvane::AnimHelper::PanelOutAnim(0.3f, panel, [&] { ++finished; });
    // With no root to animate, the finish runs inside the call, before a frame passes.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(errors.Lines().size(), 1u);
}

}  // namespace
