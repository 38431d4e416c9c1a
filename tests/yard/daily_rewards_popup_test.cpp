// The daily calendar's popup through the yard: it opens by itself at a start
// when the calendar's rules say so, and only once nothing is in front of the
// yard; a claim pays its day once and is on disk at once; day five's car is
// parked in the yard (or waits in the record while the board is full) and
// shows its sequence; each tile shows its day's state and reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/base_user_data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/system/clock.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"
#include "screens/popup_loading.hpp"
#include "yard/car_port.hpp"
#include "yard/daily_reward_button.hpp"
#include "yard/daily_rewards_popup.hpp"
#include "yard/reward_popups_fixture.hpp"

namespace {

using yard_test::RewardPopupsTest;

constexpr double kNoon = 1'800'000'000;  // a UTC instant in 2027
constexpr double kDay = 86400;
constexpr const char* kClaim = "DailyRewardsPopup/root/Claim";

// A returning player's yard (best car 6, so day five gives car 4), the clock
// at kNoon, the calendar as the test leaves it in the store.
class DailyRewardsPopupTest : public RewardPopupsTest {
protected:
    DailyRewardsPopupTest() { rt::Clock::SetForTests(kNoon); }
    ~DailyRewardsPopupTest() override { rt::Clock::SetForTests(std::nullopt); }

    /// `claimedDay` days claimed, `cars` cars won, the last claim `secondsAgo` before now.
    void Calendar(int claimedDay, int cars, double secondsAgo) {
        Store().SetInt(DailyRewardsManager::ClaimedDayKey, claimedDay);
        Store().SetInt(DailyRewardsManager::ClaimedCarsKey, cars);
        Store().SetString(DailyRewardsManager::TimestampKey,
                          daily::TicksText(daily::TicksSince1601(kNoon - secondsAgo)));
    }
    void OpenYard(std::vector<int> cars = {6, 1}) {
        Returning();
        Open(yard_test::Yard(std::move(cars)));
        world->RunFrames(2);
    }
    DailyRewardsPopup* Popup() {
        rt::Object* popup = Element("DailyRewardsPopup");
        return popup ? popup->GetComponent<DailyRewardsPopup>() : nullptr;
    }
    /// Waits for the entrance: the claim button grows in last, after 1.2 s.
    void WaitForTheClaimButton() { RunSeconds(1.6f); }
    DailyRewardButton& Tile(int day) { return *Popup()->buttons[static_cast<std::size_t>(day - 1)]; }
};

TEST_F(DailyRewardsPopupTest, ItOpensByItselfAtAStartOnlyWhenTheRulesSaySo) {
    struct Case {
        const char* name;
        bool returning;
        std::optional<double> lastClaimAgo;  // none: never claimed
        bool opens;
    };
    const std::vector<Case> cases = {
        {"never claimed", true, std::nullopt, true},
        {"claimed an hour ago", true, 3600, false},
        {"claimed a day ago", true, kDay, true},
        {"a new player's first session", false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        if (c.lastClaimAgo) Calendar(1, 0, *c.lastClaimAgo);
        if (c.returning) Returning();
        Open(yard_test::Yard({6, 1}));
        world->RunFrames(2);
        EXPECT_EQ(Popup() != nullptr, c.opens);
        EXPECT_FALSE(CarLoadingManager::Instance()->IsInitialLoad) << "decided once per start";
    }
}

// A popup already over the yard as it first shows (here the loading popup).
class CoveredYardTest : public DailyRewardsPopupTest {
protected:
    void AfterYard(rt::World& scene) override {
        DailyRewardsPopupTest::AfterYard(scene);
        cover = MakePopupLoading(scene);
        ASSERT_NE(cover, nullptr);
        Quorvane::Popup::PopupManager::Instance()->Show(*cover, 0, true);
    }
    PopupLoading* cover = nullptr;
};

TEST_F(CoveredYardTest, TheCalendarWaitsUntilNothingIsInFrontOfTheYard) {
    OpenYard();
    world->RunFrames(5);
    EXPECT_EQ(Popup(), nullptr);
    cover->Close(0);
    world->RunFrames(2);
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(DailyRewardsPopupTest, AClaimPaysItsDayOnceAndIsOnDiskAtOnce) {
    Calendar(2, 0, kDay);
    OpenYard();
    ASSERT_NE(Popup(), nullptr);
    WaitForTheClaimButton();
    ASSERT_TRUE(Hittable(kClaim));
    DailyRewardsPopup& popup = *Popup();
    popup.OKButtonPressed();
    popup.OKButtonPressed();  // a second tap in the same frame, before it is gone
    EXPECT_EQ(Rubies(), 30);
    EXPECT_EQ(OnDiskInt(DailyRewardsManager::ClaimedDayKey), 3);
    EXPECT_EQ(std::stod(OnDiskString(BaseUserDataManager::CurrencyKey)), 30);
    world->RunFrames(1);
    EXPECT_EQ(Popup(), nullptr) << "a ruby day closes the popup at once";
    EXPECT_FALSE(panel->dailyRewardsMarker->ActiveSelf()) << "the next day waits";
}

TEST_F(DailyRewardsPopupTest, OpenedBeforeTheDayIsReadyItCountsDownAndClaimsNothing) {
    Calendar(1, 0, 3600);
    OpenYard();
    ASSERT_EQ(Popup(), nullptr);
    TapPath("MainPanel/DailyRewards");
    WaitForTheClaimButton();
    EXPECT_FALSE(Hittable(kClaim));
    EXPECT_EQ(Popup()->claimText->GetText(), "Next in 23:00:00");
    Popup()->OKButtonPressed();
    EXPECT_EQ(Rubies(), 0);
    EXPECT_EQ(Store().GetInt(DailyRewardsManager::ClaimedDayKey), 1);
}

TEST_F(DailyRewardsPopupTest, EachTileShowsItsDaysStateAndReward) {
    struct Case {
        int claimedDay, cars;
        double lastClaimAgo;
        std::vector<DailyRewardState> states;
        bool fifthShowsCar;
    };
    using enum DailyRewardState;
    const std::vector<Case> cases = {
        {2, 0, kDay, {Claimed, Claimed, Ready, Waiting, Waiting}, true},
        {2, 3, 60, {Claimed, Claimed, Waiting, Waiting, Waiting}, true},
        {4, 4, kDay, {Claimed, Claimed, Claimed, Claimed, Ready}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimedDay) + " days, " + std::to_string(c.cars) + " cars");
        Store().DeleteAll();
        Calendar(c.claimedDay, c.cars, c.lastClaimAgo);
        OpenYard();
        if (!Popup()) TapPath("MainPanel/DailyRewards");
        ASSERT_NE(Popup(), nullptr);
        for (int day = 1; day <= 5; ++day) {
            SCOPED_TRACE(day);
            EXPECT_EQ(Tile(day).State(), c.states[static_cast<std::size_t>(day - 1)]);
            EXPECT_EQ(Tile(day).claimedTick->ActiveSelf(), c.states[static_cast<std::size_t>(day - 1)] == Claimed);
            EXPECT_EQ(Tile(day).amountText->GetText(), "+" + std::to_string(10 * day));
        }
        EXPECT_EQ(Tile(5).ShowsCar(), c.fifthShowsCar);
        EXPECT_EQ(Tile(5).carGroup->ActiveSelf(), c.fifthShowsCar);
        EXPECT_EQ(Tile(5).amountGroup->ActiveSelf(), !c.fifthShowsCar);
        if (c.fifthShowsCar) {
            EXPECT_EQ(Tile(5).carImage->GetSprite(), LoadCarImage(4));
        }
        Popup()->Close(0);
        world->RunFrames(1);
    }
}

TEST_F(DailyRewardsPopupTest, DayFivesCarIsParkedInTheYardAndShowsItsSequence) {
    Calendar(4, 0, kDay);
    OpenYard({6, 1, 0, 2});
    ASSERT_NE(Popup(), nullptr);
    WaitForTheClaimButton();
    TapPath(kClaim);
    EXPECT_EQ(Rubies(), 0) << "the day pays a car, not rubies";
    EXPECT_EQ(CarAt(2), 4) << "the lowest free slot";
    EXPECT_EQ(Slot(2).carId, 4) << "the yard shows it";
    EXPECT_EQ(OnDiskInt(DailyRewardsManager::ClaimedCarsKey), 1);
    const std::optional<data::UserData> onDisk =
        data::UserDataFromJson(OnDiskString(DataManager::USER_DATA_KEY), nullptr);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(std::ranges::any_of(onDisk->carPortList, [](const auto& slot) { return slot.pos == 2 && slot.carId == 4; }))
        << "on disk with the claim";
    DailyRewardsPopup& popup = *Popup();
    EXPECT_TRUE(popup.carUnlockedPanel->ActiveSelf());
    EXPECT_FALSE(popup.rewardPanel->ActiveSelf());
    EXPECT_EQ(popup.CarClaimImage->GetSprite(), LoadCarImage(4));
    RunSeconds(2);
    EXPECT_NE(Popup(), nullptr) << "the car holds the screen";
    RunSeconds(1.6f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Store().GetInt(DailyRewardsManager::ClaimedDayKey), 0) << "a new cycle";
}

TEST_F(DailyRewardsPopupTest, DayFivesCarWaitsInTheRecordWhileTheBoardIsFull) {
    Calendar(4, 2, kDay);
    OpenYard(std::vector<int>(12, 6));
    ASSERT_NE(Popup(), nullptr);
    WaitForTheClaimButton();
    TapPath(kClaim);
    EXPECT_EQ(Record().userData.waitingCarList, std::vector<int>{4});
    const std::optional<data::UserData> onDisk =
        data::UserDataFromJson(OnDiskString(DataManager::USER_DATA_KEY), nullptr);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->waitingCarList, std::vector<int>{4});
    EXPECT_EQ(OnDiskInt(DailyRewardsManager::ClaimedCarsKey), 3);
}

}  // namespace
