// What the yard shows when a pack is paid: the diamonds as a reward notice,
// and for the first-pay pack the no-ads tip a second later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "services/products.hpp"
#include "yard_fixture.hpp"

namespace {

// Calls the yard's paid handler directly with a product id and a diamond count, then reads the
// reward notices and the toasts. Time is advanced in frames of 1/60 s to place the tip after the
// diamonds.
class YardPurchaseNoticeTest : public yard_test::YardTest {
protected:
    void SetUp() override {
        Open(yard_test::Yard({1}));
        // Has to follow Open, which creates the world this panel is built in.
        notices = &BuildGetCoinPanel(*world);
    }
    std::vector<std::string> NoticeTexts() const {
        std::vector<std::string> texts;
        for (rt::Object* notice : notices->GetObject().Children()) {
            // A notice being destroyed can still be among the children, so it is skipped.
            if (!notice->IsBeingDestroyed()) texts.push_back(notice->Find("Count")->GetComponent<rt::Text>()->GetText());
        }
        return texts;
    }
    std::string NoAdsTip() const { return data->GetLanByKey("lan.getremoveAd"); }

    GetCoinPanel* notices = nullptr;
};

TEST_F(YardPurchaseNoticeTest, APackShowsItsDiamondsAndNoTip) {
    panel->OnPurchasePaid(Products::PAY_ITEM2.ID, 300);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"+300"});
    // 1.5 s, long enough for a tip delayed by one second to have appeared.
    world->RunFrames(90);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(YardPurchaseNoticeTest, TheFirstPayPackTellsTheAdsAreGoneASecondAfterItsDiamonds) {
    panel->OnPurchasePaid(Products::FIRST_PAY.ID, 500);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"+500"});
    world->RunFrames(30);
    EXPECT_TRUE(Toasts().empty()) << "not before the diamonds have shown";
    // 70 frames in all, about 1.17 s, so the two checks lie on either side of the one-second
    // delay.
    world->RunFrames(40);
    EXPECT_EQ(Toasts(), std::vector<std::string>{NoAdsTip()});
}

}  // namespace
