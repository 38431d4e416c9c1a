// The camera shake: it jitters its object round the resting place while
// shakeDuration runs down (on real time unless told otherwise), then puts it
// back; starting and lengthening a shake.
#include "race/shake.hpp"

#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace {

constexpr float kFrame = 0.05f;
constexpr rt::Vec3 kRest{1, 2, -10};

class ShakeTest : public ::testing::Test {
protected:
    ShakeTest() {
        world.SetHeadlessFrameSeconds(kFrame);
        camera.SetLocalPosition(kRest);
        shake = &camera.AddComponent<Shake>();
    }

    rt::World world;
    rt::Object& camera = world.CreateObject("Camera");
    Shake* shake = nullptr;
};

TEST_F(ShakeTest, JittersWithinItsAmountWhileShakingThenComesBackToRest) {
    shake->shakeDuration = 0.5f;
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {  // half a second
        world.RunFrames(1);
        const float displacement = rt::Distance(camera.LocalPosition(), kRest);
        EXPECT_LE(displacement, shake->shakeAmount + 1e-5f) << "frame " << frame;
        moved = moved || displacement > 0;
    }
    EXPECT_TRUE(moved);
    world.RunFrames(1);
    EXPECT_EQ(camera.LocalPosition(), kRest);
    EXPECT_EQ(shake->shakeDuration, 0);
}

// The game shakes the camera on a crash and may freeze time at once for the continue offer.
TEST_F(ShakeTest, CountsDownOnRealTimeUnlessToldToUseGameTime) {
    struct Case {
        const char* name;
        bool isUnscaled;
        bool shakingAfterASecond;
    };
    for (const Case& c : {Case{"real time", true, false}, Case{"game time", false, true}}) {
        SCOPED_TRACE(c.name);
        shake->IsUnscaled = c.isUnscaled;
        world.Time().SetTimeScale(0);
        shake->shakeDuration = 0.2f;
        world.RunFrames(20);
        EXPECT_EQ(shake->shakeDuration > 0, c.shakingAfterASecond);
        EXPECT_EQ(camera.LocalPosition() != kRest, c.shakingAfterASecond);
        shake->shakeDuration = 0;
        world.RunFrames(1);
    }
}

TEST_F(ShakeTest, ADampenedShakeFadesOutTowardsItsEnd) {
    shake->WillShakeDampen = true;
    shake->StartShake(1);
    world.RunFrames(18);  // 0.1 s left
    for (int frame = 0; frame < 2; ++frame) {
        world.RunFrames(1);
        EXPECT_LE(rt::Distance(camera.LocalPosition(), kRest), shake->shakeAmount * 0.1f + 1e-5f);
    }
}

TEST_F(ShakeTest, ShakesTheObjectItIsGivenAndLeavesItsOwnAlone) {
    rt::Object& other = world.CreateObject("Other");
    other.SetLocalPosition({5, 5, 5});
    rt::Object& owner = world.CreateObject("Shaker");
    auto& remote = owner.AddComponent<Shake>();
    remote.SetEnabled(false);
    remote.camTransform = &other;
    remote.SetEnabled(true);  // takes the rest position of what it shakes
    remote.StartShake(1);
    world.RunFrames(3);
    EXPECT_NE(other.LocalPosition(), (rt::Vec3{5, 5, 5}));
    EXPECT_EQ(owner.LocalPosition(), rt::Vec3::Zero());
    EXPECT_EQ(remote.OriginalPos(), (rt::Vec3{5, 5, 5}));
}

TEST_F(ShakeTest, StartingAndLengtheningAShake) {
    shake->StartShake(2);
    EXPECT_EQ(shake->shakeDuration, 2);
    EXPECT_EQ(shake->shakeTime, 2);
    world.RunFrames(20);  // a second
    shake->AddShake(0.5f);
    EXPECT_NEAR(shake->shakeDuration, 1.5f, 1e-4f);
    shake->AddShake(5);
    EXPECT_EQ(shake->shakeDuration, 2) << "never longer than the shake's own length";

    shake->StartShake(0);
    shake->AddShake(1);
    EXPECT_EQ(shake->shakeDuration, 0) << "with no shake running there is nothing to lengthen";
}

}  // namespace
