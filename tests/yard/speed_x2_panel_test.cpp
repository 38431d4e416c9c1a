// The speed x2 booster bought in the yard: with diamonds or a video, added to
// a running booster, refused without diamonds or past its longest, its badge
// and its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/speed_x2.hpp"
#include "idle_income_fixture.hpp"
#include "platform/ui/text.hpp"
#include "services/analytics_events.hpp"

namespace {

using yard_test::IdleIncomeTest;
using yard_test::Yard;

// The packed base table: 20 diamonds for 1800 seconds, or a video for 300.
constexpr int kCost = 20;
constexpr int kDiamondSeconds = 1800;
constexpr int kVideoSeconds = 300;

class SpeedX2PanelTest : public IdleIncomeTest {
protected:
    // `endTime` is a clock second and not a length: 0 means no booster, and kNow + 300 one with
    // 300 seconds left.
    void OpenWithBooster(int endTime, int diamonds = 50) {
        data::UserData record = Yard({3});
        record.speedX2EndTime = endTime;
        record.diamond = diamonds;
        OpenAfter(record, 0);
        panel->BtnOnClickSpeedX2();
        world->RunFrames(30);
        ASSERT_TRUE(Shown(Booster()));
    }
    void Buy() { Press(Booster(), "root/Diamond/Buy"); }
    // The video must be ready before the button is pressed; FinishVideo(true) then answers as
    // watched to the end.
    void Watch() {
        VideoReady();
        Press(Booster(), "root/Video/Watch");
        FinishVideo(true);
    }
    bool BadgeShown() { return panel->speedGo->ActiveSelf(); }
};

TEST_F(SpeedX2PanelTest, ShowsThePriceAndWhatEachWayGives) {
    OpenWithBooster(0);
    EXPECT_EQ(Booster().diamondText->GetText(), "20");
    EXPECT_EQ(Booster().diamondSText->GetText(), "Double income for 1800 seconds");
    EXPECT_EQ(Booster().adSText->GetText(), "Watch a video: double income for 300 seconds");
}

TEST_F(SpeedX2PanelTest, APurchaseStartsTheBoosterOrAddsToTheOneRunning) {
    struct Case {
        const char* story;
        int endBefore;
        bool video;
        int endAfter;
    };
    // The new time is added to the later of the old end and now. With 300 seconds left, diamonds
    // give kNow + 300 + 1800 = kNow + 2100. An end already 5 seconds past is not built upon, or
    // the buyer would lose those seconds: the result is kNow + 1800, not kNow + 1795.
    const Case cases[] = {
        {"off, for diamonds", 0, false, kNow + kDiamondSeconds},
        {"300 seconds left, for diamonds", kNow + 300, false, kNow + 300 + kDiamondSeconds},
        {"its end passed before the yard noticed", kNow - 5, false, kNow + kDiamondSeconds},
        {"off, for a video", 0, true, kNow + kVideoSeconds},
        {"300 seconds left, for a video", kNow + 300, true, kNow + 300 + kVideoSeconds},
    };
    using namespace analytics_events;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenWithBooster(c.endBefore);
        c.video ? Watch() : Buy();
        EXPECT_EQ(Record().userData.speedX2EndTime, c.endAfter);
        EXPECT_EQ(Stored().speedX2EndTime, c.endAfter) << "saved at once";
        // Diamonds pay the 20 and leave 30; a video leaves the 50 untouched.
        EXPECT_EQ(Record().userData.diamond, c.video ? 50 : 50 - kCost);
        const std::vector<std::string> events =
            c.video ? std::vector<std::string>{std::string(kSpeedX2AdClick), std::string(kSpeedX2AdEnd)}
                    : std::vector<std::string>{std::string(kSpeedX2Diamond)};
        EXPECT_EQ(DesignEvents(), events);
        // A purchase closes the panel by itself, and the 30 frames let it go out of sight.
        world->RunFrames(30);
        EXPECT_FALSE(Shown(Booster()));
    }
}

TEST_F(SpeedX2PanelTest, ADoubleTapBuysOnce) {
    OpenWithBooster(0);
    Buy();
    // The 30 diamonds left would pay for a second booster, so it is not the price that stops this
    // press. Had it counted, 10 diamonds and 3600 seconds would be the result.
    Buy();
    EXPECT_EQ(Record().userData.speedX2EndTime, kNow + kDiamondSeconds);
    EXPECT_EQ(Record().userData.diamond, 50 - kCost);
}

TEST_F(SpeedX2PanelTest, AVideoAnsweringAfterThePanelClosedGivesNothing) {
    OpenWithBooster(0);
    VideoReady();
    Press(Booster(), "root/Video/Watch");
    // Closed between asking for the video and its answer, so a video watched to the end still
    // starts no booster.
    Booster().OnClickClose();
    FinishVideo(true);
    EXPECT_EQ(Record().userData.speedX2EndTime, 0);
}

TEST_F(SpeedX2PanelTest, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* story;
        int endBefore;
        int diamonds;
        const char* toast;
    };
    // The first row is one diamond short. The second has room for only 60 more seconds: a purchase
    // of 1800 that does not fit is refused whole, not cut down to what fits.
    const Case cases[] = {
        {"19 diamonds", 0, kCost - 1, "Not enough diamonds"},
        {"a booster at its longest", kNow + data::kSpeedX2LongestStackSeconds - 60, 50,
         "Double income already runs as long as it can"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenWithBooster(c.endBefore, c.diamonds);
        const std::string before = Balances();
        Buy();
        EXPECT_EQ(Balances(), before);
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(Shown(Booster())) << "the panel stays open";
    }
}

TEST_F(SpeedX2PanelTest, NoVideoIsShownForABoosterAtItsLongest) {
    OpenWithBooster(kNow + data::kSpeedX2LongestStackSeconds - 60);
    VideoReady();
    Press(Booster(), "root/Video/Watch");
    // The limit is checked before the video is asked for, as 300 seconds do not fit in the 60
    // left; the player is not made to watch one that could give nothing.
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Double income already runs as long as it can"});
    EXPECT_EQ(Record().userData.speedX2EndTime, kNow + data::kSpeedX2LongestStackSeconds - 60);
}

TEST_F(SpeedX2PanelTest, TheBadgeShowsTheTimeLeftUntilTheBoosterEnds) {
    OpenWithBooster(0);
    EXPECT_FALSE(BadgeShown());
    Buy();
    // The badge is brought up to date as the yard runs, so it needs a frame after the purchase.
    world->RunFrames(1);
    ASSERT_TRUE(BadgeShown());
    EXPECT_EQ(panel->speedTimeText->GetText(), "30:00");
    // 65 seconds before the end, which shows that minutes and seconds are both padded to two
    // digits.
    SetClock(kNow + kDiamondSeconds - 65);
    world->RunFrames(1);
    EXPECT_EQ(panel->speedTimeText->GetText(), "01:05");
    // The end second itself no longer counts as running: the badge goes and the stored end returns
    // to 0, the value for no booster.
    SetClock(kNow + kDiamondSeconds);
    world->RunFrames(2);
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Record().userData.speedX2EndTime, 0) << "over at its end second";
}

}  // namespace
