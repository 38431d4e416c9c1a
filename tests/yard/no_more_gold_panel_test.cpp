// The gold-for-video offer: opened by the quick buy and the car shop alike
// when gold is short, paying the offered gold once for a watched video,
// nothing for one that is skipped or ends after the offer was closed, and
// only as often a day as the base table allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car_screens_fixture.hpp"
#include "data/record_clock.hpp"
#include "services/audio_types.hpp"

namespace {

using yard_test::CarScreensTest;
using yard_test::Yard;

// The tests reach the offer by pressing a real buy button rather than by showing the panel
// themselves, so the yard's decision to open it is tested as well.
class NoMoreGoldPanelTest : public CarScreensTest {
protected:
    /// An empty yard earns nothing, so the gold is what the offer pays.
    void OpenBroke() {
        data::UserData record = Yard({});
        record.gold = 0;
        Open(record);
        // The offer is made only while a video is ready, so this must come before the purchase is
        // pressed.
        VideoReady();
    }
    rt::Button* VideoButton() { return ButtonAt(*noMoreGold, "root/Video"); }
    std::string Offered() { return noMoreGold->goldText->GetText(); }
};

struct OpenCase {
    std::string name;
    bool fromTheCarShop;
};

class GoldPurchasesOpenTheOffer : public NoMoreGoldPanelTest, public ::testing::WithParamInterface<OpenCase> {};

// Both parts of the rule give 30 here: 100 − 70 is missing, and three tenths of 100 is also 30.
TEST_P(GoldPurchasesOpenTheOffer, WithTheShortfallOrThreeTenths) {
    data::UserData record = Yard({5});
    record.gold = 70;
    Open(record);
    VideoReady();
    if (GetParam().fromTheCarShop) OpenShop();
    // Clears what opening the yard and the shop may have played, so that the list below holds the
    // sound of the purchase press alone.
    Heard().Clear();
    Press(GetParam().fromTheCarShop ? Row(1).goldBtn : panel->fastBuyCarBtn);
    ASSERT_TRUE(Shown(noMoreGold));
    EXPECT_EQ(Offered(), "+30") << "100 − 70";
    EXPECT_TRUE(Toasts().empty());
    world->RunFrames(1);
    EXPECT_EQ(Heard().Files(), std::vector<std::string>{std::string(AudioTypeFile(AudioTypes::MenuButtonDown))});
    // The one car is the one the yard was opened with.
    EXPECT_EQ(CarsOnBoard(Stored().carPortList), 1) << "nothing bought";
    EXPECT_EQ(DesignEvents().back(), "GoldPanel:Open");
}

INSTANTIATE_TEST_SUITE_P(Purchases, GoldPurchasesOpenTheOffer,
                         ::testing::Values(OpenCase{"QuickBuy", false}, OpenCase{"CarShop", true}),
                         [](const ::testing::TestParamInfo<OpenCase>& test) { return test.param.name; });

// The double tap must start a single video, and the finished video must raise both the gold and
// the day's count exactly once. The player then presses buy again, and the 100 gold paid covers
// the price with nothing left over.
TEST_F(NoMoreGoldPanelTest, AWatchedVideoPaysTheOfferOnceAndTheBuyIsPressedAgain) {
    OpenBroke();
    Press(panel->fastBuyCarBtn);
    ASSERT_EQ(Offered(), "+100") << "no gold: the whole price";
    DoubleTap(VideoButton());
    EXPECT_EQ(VideosAskedFor(), 1);
    FinishVideo(true);
    EXPECT_EQ(Record().userData.gold, 100);
    EXPECT_EQ(Record().userData.nomoreGoldUseCount, 1);
    EXPECT_EQ(Stored().gold, 100) << "saved at once";
    EXPECT_EQ(Stored().nomoreGoldUseCount, 1);
    EXPECT_FALSE(Shown(noMoreGold));
    EXPECT_EQ(Notices(), std::vector<std::string>{"+100"});
    EXPECT_EQ(CarsOnBoard(Stored().carPortList), 0) << "the purchase is not repeated";
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"GoldPanel:Open", "GoldPanel:AdClick", "GoldPanel:AdEnd"}));

    Press(panel->fastBuyCarBtn);
    EXPECT_EQ(CarsOnBoard(Stored().carPortList), 1);
    EXPECT_EQ(Record().userData.gold, 0);
}

// Two ways to miss the reward run on the same offer. Neither may use up the day's allowance, so
// the count is still 0 at the end.
TEST_F(NoMoreGoldPanelTest, ASkippedVideoOrOneEndingAfterTheCloseGrantsNothing) {
    OpenBroke();
    Press(panel->fastBuyCarBtn);
    Press(VideoButton());
    FinishVideo(false);
    EXPECT_TRUE(Shown(noMoreGold)) << "the offer stands";
    EXPECT_EQ(Record().userData.gold, 0);

    // The first video has been used, so another must be ready before the button is pressed again.
    VideoReady();
    Press(VideoButton());
    // The offer is closed while the video is still playing, so the reward arrives with no offer
    // left to pay.
    noMoreGold->BtnOnClickClose();
    FinishVideo(true);
    EXPECT_EQ(Record().userData.gold, 0);
    EXPECT_EQ(Record().userData.nomoreGoldUseCount, 0);
    EXPECT_EQ(DesignEvents().back(), "GoldPanel:Close");
}

struct AllowanceCase {
    std::string name;
    int daysAgo;  // since the last offer was used up
    bool offered;
};

class GoldForVideoAllowance : public NoMoreGoldPanelTest, public ::testing::WithParamInterface<AllowanceCase> {};

// The record starts with all 5 uses spent. Dated today, the count leaves nothing to offer. Dated
// yesterday, it belongs to a day that is over, so the offer opens again.
TEST_P(GoldForVideoAllowance, IsTheBaseTablesCountADay) {
    data::UserData record = Yard({});
    record.gold = 0;
    record.nomoreGoldUseCount = 5;
    record.nomoreGoldDay = data::CurrentDay() - GetParam().daysAgo;
    Open(record);
    // Guards the premise: if the table allowed more than 5, the record above would not be at the
    // limit and the refusal would prove nothing.
    ASSERT_EQ(data->baseConfig().nomoreGoldCount, 5);
    VideoReady();
    Press(panel->fastBuyCarBtn);
    EXPECT_EQ(Shown(noMoreGold), GetParam().offered);
    // A refused player is told why in a toast, while an offered one sees the panel and no toast.
    EXPECT_EQ(Toasts(), GetParam().offered ? std::vector<std::string>{} : std::vector<std::string>{"Not enough gold"});
}

INSTANTIATE_TEST_SUITE_P(Days, GoldForVideoAllowance,
                         ::testing::Values(AllowanceCase{"UsedUpToday", 0, false},
                                           AllowanceCase{"UsedUpYesterday", 1, true}),
                         [](const ::testing::TestParamInfo<AllowanceCase>& test) { return test.param.name; });

}  // namespace
