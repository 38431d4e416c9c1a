// The splash: it stays at least three seconds and until the loading has
// reported everything in, with the car riding the bar's front edge.

#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "screens/splash.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/ui_scene.hpp"

namespace {

constexpr int kFramesPerSecond = 60;

// Shows the splash at once and counts its hidden events, so the tests can tell a single hide from
// a repeated one.
class SplashTest : public ::testing::Test {
protected:
    SplashTest() {
        splash = BuildSplash(scene.world, nullptr);
        if (!splash) return;
        // Subscribed before Show, so no hide can be missed.
        splash->OnHidden.AddUnowned([this] { ++hidden; });
        splash->Show();
    }

    ~SplashTest() override { noErrors_.Check(); }

    // The added half rounds to the nearest frame. A product such as 1.9 x 60 that lands just under
    // 114 would otherwise be cut to 113.
    void RunSeconds(float seconds) { scene.world.RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }
    bool Shown() const { return splash->GetObject().ActiveSelf(); }
    float CarX() const { return splash->car->AnchoredPosition().x; }

    rt::testing::FailOnLoggedErrors noErrors_;
    rt::testing::UiScene scene;
    Splash* splash = nullptr;
    int hidden = 0;
};

TEST_F(SplashTest, LoadingDoneAfterOneSecondStillKeepsTheSplashForThreeSeconds) {
    ASSERT_NE(splash, nullptr);
    RunSeconds(1);
    splash->RefreshProgress(1);
    // Brings the total to 2.9 seconds, just inside the minimum. The next 0.2 seconds take it to
    // 3.1, just past it.
    RunSeconds(1.9f);
    EXPECT_TRUE(Shown());
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(hidden, 1);
}

TEST_F(SplashTest, PastThreeSecondsItWaitsForTheLoadingToComplete) {
    ASSERT_NE(splash, nullptr);
    for (const float progress : {0.2f, 0.5f, 0.8f}) splash->RefreshProgress(progress);
    RunSeconds(5);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(hidden, 0);
    splash->RefreshProgress(1);
    // The minimum time is long over, so one frame after the last progress report is enough to hide
    // the splash.
    scene.Frame();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(hidden, 1);
}

TEST_F(SplashTest, TheCarRidesJustBehindTheFillsFrontEdge) {
    ASSERT_NE(splash, nullptr);
    const int width = splash->progressW;
    ASSERT_GT(width, 0);
    EXPECT_EQ(splash->progressW, static_cast<int>(splash->progress->GetRectTransform().Size().x));
    EXPECT_FLOAT_EQ(splash->progress->FillAmount(), 0);
    // The halving is integer division, so the expected value must divide the same way: a width of
    // 401 gives -200, not -200.5. At zero progress the car sits on the left edge without the
    // offset behind the front.
    EXPECT_FLOAT_EQ(CarX(), static_cast<float>(-(width / 2)));
    splash->RefreshProgress(0.5f);
    EXPECT_FLOAT_EQ(splash->progress->FillAmount(), 0.5f);
    // With an even width the two halves cancel at 50%, leaving the car at exactly minus the
    // offset.
    EXPECT_FLOAT_EQ(CarX(), static_cast<float>(width) * 0.5f - static_cast<float>(width / 2) - Splash::kCarBehindFront);
}

}  // namespace
