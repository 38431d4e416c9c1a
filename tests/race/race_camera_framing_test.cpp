// The race camera's framing over a car driving up an open field (no road, so
// no turns): it starts over the car, looks up the road ahead of it instead of
// trailing behind, keeps a car that jumps away on screen by growing the view
// at once, and settles back to the slow car's view once the camera catches up.

#include "race/race_camera_framing.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "race/camera_2d_follow.hpp"
#include "support/race_test_world.hpp"

namespace {

constexpr float kSlowCarHalfHeight = 10;
constexpr float kCameraDepth = -10;

class RaceCameraFramingTest : public race_test::RaceTest {
protected:
    RaceCameraFramingTest() {
        rig.SetPosition({0, 0, kCameraDepth});
        framing.follow = &follow;
        framing.lens = &lens;
        framing.slowCarHalfHeight = kSlowCarHalfHeight;
    }

    rt::Vec2 CarAt() const { return PositionOf(car); }
    rt::Vec2 CameraAt() const { return lens.GetObject().Position().xy(); }
    /// All of the car inside the view.
    bool ShowsCar() const {
        const rt::Vec2 offset = CarAt() - CameraAt();
        const float halfHeight = lens.OrthographicSize(), room = 0.6f;
        return std::abs(offset.x) <= halfHeight * lens.Aspect() - room && std::abs(offset.y) <= halfHeight - room;
    }

    // The framing moves its target before the follow moves the rig, so it comes first.
    RaceCameraFraming& framing = world.CreateObject("RaceCameraFraming").AddComponent<RaceCameraFraming>();
    rt::Object& rig = world.CreateObject("RaceCamera");
    Camera2DFollow& follow = rig.AddComponent<Camera2DFollow>();
    rt::Camera& lens = world.CreateObject("Camera", &rig).AddComponent<rt::Camera>();
    Car& car = TakeCar(true, {30, -20});
};

TEST_F(RaceCameraFramingTest, StartsOverTheCarAndLooksUpTheRoadAheadOfIt) {
    framing.Frame(car);
    EXPECT_TRUE(ShowsCar()) << "from the start";
    EXPECT_LT(CarAt().y, CameraAt().y) << "the car sits below the centre, the road ahead in view";
    EXPECT_FLOAT_EQ(lens.OrthographicSize(), kSlowCarHalfHeight);
    EXPECT_FLOAT_EQ(rig.Position().z, kCameraDepth);

    follow.StartFollowing();
    Frames(5 * 60);  // cruising straight up
    ASSERT_GT(car.Body().Velocity().y, 0.9f * car.CruisingSpeed()) << "the car drives on";
    EXPECT_TRUE(ShowsCar());
    EXPECT_LT(CarAt().y, CameraAt().y) << "the camera keeps ahead of the car, it does not trail it";
    EXPECT_NEAR(CameraAt().x, CarAt().x, 0.05f);
    EXPECT_NEAR(lens.OrthographicSize(), kSlowCarHalfHeight, 1e-3f);
}

TEST_F(RaceCameraFramingTest, GrowsTheViewToKeepAJumpingCarAndSettlesBack) {
    framing.Frame(car);
    follow.StartFollowing();
    Frames(2 * 60);
    car.GetObject().Translate({25, 0, 0});
    Frames(1);
    EXPECT_TRUE(ShowsCar()) << "the view grows at once";
    EXPECT_GT(lens.OrthographicSize(), 40);
    for (int frame = 0; frame < 10 * 60; ++frame) {
        Frames(1);
        ASSERT_TRUE(ShowsCar()) << "frame " << frame << " after the jump";
    }
    EXPECT_NEAR(lens.OrthographicSize(), kSlowCarHalfHeight, 0.1f) << "settled back";
}

}  // namespace
