// The race camera's follow: it waits over its target for the start, keeps its
// depth, looks ahead along x the way the target heads, and trails with
// critically damped smoothing that never overshoots.
#include "race/camera_2d_follow.hpp"

#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr float kCameraDepth = -10;

class Camera2DFollowTest : public ::testing::Test {
protected:
    Camera2DFollowTest() {
        world.Time().SetFixedDeltaTime(kStep);
        world.SetHeadlessFrameSeconds(kStep);
        camera.GetObject().SetPosition({0, 0, kCameraDepth});
        camera.SetTarget(&target);
        camera.SetInitialPosition(target.Position());
    }

    /// Moves the target by `perStep` each physics step, `steps` times.
    void Drive(rt::Vec2 perStep, int steps) {
        for (int i = 0; i < steps; ++i) {
            target.Translate({perStep, 0});
            world.RunFrames(1);
        }
    }
    rt::Vec3 CameraOffset() const { return camera.GetObject().Position() - target.Position(); }

    rt::World world;
    rt::Object& target = world.CreateObject("PlayerCar");
    Camera2DFollow& camera = world.CreateObject("RaceCamera").AddComponent<Camera2DFollow>();
};

TEST_F(Camera2DFollowTest, StandsStillUntilToldToFollow) {
    Drive({0.3f, 0.3f}, 20);
    EXPECT_EQ(camera.GetObject().Position(), (rt::Vec3{0, 0, kCameraDepth}));
    camera.StartFollowing();
    Drive({0.3f, 0.3f}, 1);
    EXPECT_NE(camera.GetObject().Position(), (rt::Vec3{0, 0, kCameraDepth}));
}

struct LookAheadCase {
    const char* name;
    rt::Vec2 perStep;
    float expectedLookAhead;
};

class Camera2DFollowLookAheadTest : public Camera2DFollowTest,
                                    public ::testing::WithParamInterface<LookAheadCase> {};

// With (almost) no smoothing the camera sits exactly on its aim, so its
// offset from the car is the look-ahead.
TEST_P(Camera2DFollowLookAheadTest, LooksAheadToTheSideTheCarHeads) {
    camera.damping = 0;
    camera.StartFollowing();
    Drive(GetParam().perStep, 30);
    const rt::Vec3 offset = CameraOffset();
    EXPECT_NEAR(offset.x, GetParam().expectedLookAhead, 1e-3f);
    EXPECT_NEAR(offset.y, 0, 1e-3f) << "no look-ahead along y";
    EXPECT_NEAR(offset.z, kCameraDepth, 1e-5f) << "the depth from the car stays";
}

INSTANTIATE_TEST_SUITE_P(
    Headings, Camera2DFollowLookAheadTest,
    ::testing::Values(LookAheadCase{"Right", {0.2f, 0.1f}, 3}, LookAheadCase{"Left", {-0.2f, 0.1f}, -3},
                      LookAheadCase{"RightBelowTheThreshold", {0.09f, 0.2f}, 0},
                      LookAheadCase{"StraightUp", {0, 0.3f}, 0}),
    [](const ::testing::TestParamInfo<LookAheadCase>& test) { return test.param.name; });

TEST_F(Camera2DFollowTest, TheLookAheadReturnsAtHalfAUnitPerSecondOnceTheCarHeadsUp) {
    camera.damping = 0;
    camera.StartFollowing();
    Drive({0.2f, 0}, 5);
    ASSERT_NEAR(CameraOffset().x, 3, 1e-3f);
    Drive({0, 0.3f}, 100);  // two seconds
    EXPECT_NEAR(CameraOffset().x, 2, 1e-3f);
    Drive({0, 0.3f}, 250);  // five more: it stops at 0
    EXPECT_NEAR(CameraOffset().x, 0, 1e-3f);
}

// The camera waits over where its target starts, at its own depth, and a new
// start owes nothing to the follow before it.
TEST_F(Camera2DFollowTest, StartsOverItsTargetAfreshEveryTime) {
    camera.StartFollowing();
    Drive({0.2f, 0.3f}, 50);  // under way: moving, and looking ahead
    target.SetPosition({-6, 40, 0});
    camera.SetInitialPosition(target.Position());
    EXPECT_EQ(camera.GetObject().Position(), (rt::Vec3{-6, 40, kCameraDepth}));
    world.RunFrames(50);
    EXPECT_EQ(camera.GetObject().Position(), (rt::Vec3{-6, 40, kCameraDepth})) << "over a still target it stays put";
}

TEST_F(Camera2DFollowTest, GlidesOntoAStillCarWithoutOvershooting) {
    target.SetPosition({10, -4, 0});
    camera.SetInitialPosition(target.Position());
    camera.GetObject().SetPosition({0, 0, kCameraDepth});  // left behind
    camera.StartFollowing();
    float lastX = 0;
    for (int step = 0; step < 250; ++step) {  // five seconds
        world.RunFrames(1);
        const rt::Vec3 at = camera.GetObject().Position();
        ASSERT_GE(at.x, lastX) << "step " << step;
        ASSERT_LE(at.x, 10) << "step " << step;
        lastX = at.x;
    }
    EXPECT_NEAR(CameraOffset().x, 0, 0.01f);
    EXPECT_NEAR(CameraOffset().y, 0, 0.01f);
    EXPECT_NEAR(CameraOffset().z, kCameraDepth, 1e-5f);
}

// A critically damped follow of a steady motion settles behind it by about
// speed × damping (a little less, as the aim moves on before each step).
TEST_F(Camera2DFollowTest, TrailsASteadyClimbByItsSpeedTimesTheDamping) {
    camera.damping = 0.5f;
    camera.StartFollowing();
    const float speed = 5;
    Drive({0, speed * kStep}, 400);  // eight seconds
    EXPECT_NEAR(CameraOffset().y, -speed * camera.damping, 0.1f);
}

}  // namespace
