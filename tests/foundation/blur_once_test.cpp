// The blurred backdrop: a snapshot of the cameras, half the screen's size,
// shortly after it shows; the cameras switched off a moment later and back
// on as it goes, skipping any destroyed meanwhile and any the game had off.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/blur_once.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "platform/ui/raw_image.hpp"
#include "support/scoped_env.hpp"

namespace {

using Quorvane::Popup::BlurOnce;

constexpr int kFramesPerSecond = 60;

// Adding a half rounds to the nearest frame, so a product that falls just short of a whole number,
// as floats may, does not lose a frame.
int Frames(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

class BlurOnceTest : public ::testing::Test {
protected:
    // The backdrop is made inactive before BlurOnce is added, so a test can set up its cameras
    // first and start the effect with SetActive(true).
    BlurOnceTest() {
        graphics_ = rt::Graphics::CreateHeadless(1080, 1920);
        rt::Graphics::SetCurrent(graphics_.get());
        backdrop = &world.CreateObject("Backdrop");
        backdrop->SetActive(false);
        blur = &backdrop->AddComponent<BlurOnce>();
        blur->image = &backdrop->AddComponent<rt::RawImage>();
    }
    // The current graphics is a plain pointer to graphics_, so it is cleared before that member is
    // destroyed.
    ~BlurOnceTest() override { rt::Graphics::SetCurrent(nullptr); }

    rt::Camera& AddCamera(const char* name, float depth) {
        auto& camera = world.CreateObject(name).AddComponent<rt::Camera>();
        camera.SetDepth(depth);
        blur->cameraList.emplace_back(&camera);
        return camera;
    }

    void RunSeconds(float seconds) { world.RunFrames(Frames(seconds)); }

    // Members are built before the constructor body runs, so the variable is in place by the time
    // the graphics are created. Being declared first, it is also restored last.
    rt::testing::ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<rt::Graphics> graphics_;
    rt::World world;
    rt::Object* backdrop = nullptr;
    BlurOnce* blur = nullptr;
};

// 1080 by 1920 halves to 540 by 960. The extra 0.05 seconds takes the clock past the snapshot but
// not as far as switching the cameras off.
TEST_F(BlurOnceTest, TheSnapshotIsHalfTheScreenAndShowsBeforeTheCamerasGoOff) {
    rt::Camera& camera = AddCamera("Camera", 0);
    backdrop->SetActive(true);
    EXPECT_FALSE(blur->image->Enabled()) << "nothing to show before the snapshot";
    RunSeconds(BlurOnce::kSnapshotDelaySeconds + 0.05f);
    ASSERT_TRUE(blur->Snapshot());
    EXPECT_EQ(blur->Snapshot()->Width(), 540);
    EXPECT_EQ(blur->Snapshot()->Height(), 960);
    EXPECT_TRUE(blur->image->Enabled());
    EXPECT_EQ(blur->image->GetTexture(), blur->Snapshot());
    EXPECT_TRUE(camera.Enabled()) << "the cameras stay on a moment longer";
    RunSeconds(BlurOnce::kCamerasOffDelaySeconds);
    EXPECT_FALSE(camera.Enabled());
}

// The list itself is sorted, and cameras of equal depth keep the order they were added in: High
// stays before AlsoHigh.
TEST_F(BlurOnceTest, TheCamerasAreSnappedLowestDepthFirst) {
    AddCamera("High", 2);
    AddCamera("Low", 1);
    AddCamera("AlsoHigh", 2);
    backdrop->SetActive(true);
    RunSeconds(0.2f);
    ASSERT_EQ(blur->cameraList.size(), 3u);
    EXPECT_EQ(blur->cameraList[0]->GetObject().Name(), "Low");
    EXPECT_EQ(blur->cameraList[1]->GetObject().Name(), "High");
    EXPECT_EQ(blur->cameraList[2]->GetObject().Name(), "AlsoHigh");
}

// After half a second the cameras are off. Of the three, only Kept may come back: Destroyed no
// longer exists, and OffAlready was off before the backdrop showed.
TEST_F(BlurOnceTest, HidingTheBackdropSwitchesBackOnTheCamerasItSwitchedOff) {
    rt::Camera& kept = AddCamera("Kept", 0);
    rt::Camera& destroyed = AddCamera("Destroyed", 1);
    rt::Camera& offAlready = AddCamera("OffAlready", 2);
    offAlready.SetEnabled(false);
    backdrop->SetActive(true);
    RunSeconds(0.5f);
    ASSERT_FALSE(kept.Enabled());
    world.Destroy(destroyed.GetObject());
    world.RunFrames(1);
    backdrop->SetActive(false);
    EXPECT_TRUE(kept.Enabled());
    EXPECT_FALSE(offAlready.Enabled()) << "the game had it off";
}

TEST_F(BlurOnceTest, HiddenBeforeTheCamerasWentOffItLeavesThemAlone) {
    rt::Camera& camera = AddCamera("Camera", 0);
    backdrop->SetActive(true);
    RunSeconds(0.2f);
    backdrop->SetActive(false);
    // Half a second is enough to switch cameras off while the backdrop shows, so a switch still
    // pending after hiding would be caught here.
    RunSeconds(0.5f);
    EXPECT_TRUE(camera.Enabled());
}

}  // namespace
