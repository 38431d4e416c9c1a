// The new-car screen after a merge reaches a car for the first time: its
// diamond reward paid once (normally or doubled for a video), owed in the
// record until then so a kill between the merge and the claim loses nothing
// and pays nothing twice, and the rating request after every fifth car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car_screens_fixture.hpp"

namespace {

using yard_test::CarScreensTest;
using yard_test::Yard;

class NewCarPanelTest : public CarScreensTest {
protected:
    /// Merges the cars on slots 0 and 1 and waits for the effect to end.
    void Merge() {
        Drag(SlotPoint(0), {SlotPoint(1)});
        world->RunFrames(60);
    }
    rt::Button* Claim() { return newCar->rewardBtn; }
    rt::Button* Video() { return newCar->videoRewardBtn; }
    int Reward(int carId) { return data->GetCarByID(carId).reward; }
};

TEST_F(NewCarPanelTest, AMergeToANewBestCarPaysItsRewardOnce) {
    Open(Yard({4, 4}));
    Merge();
    ASSERT_TRUE(Shown(newCar));
    EXPECT_EQ(newCar->carId, 5);
    EXPECT_EQ(newCar->rewardText->GetText(), std::to_string(Reward(5)));
    EXPECT_EQ(newCar->carLVText->GetText(), "LV5");
    EXPECT_EQ(newCar->leftList.front()->GetText(), "4");
    EXPECT_EQ(newCar->rightList.front()->GetText(), "5");
    EXPECT_EQ(Stored().newCarRewardCarId, 5) << "the merge's save holds the reward owed";
    EXPECT_EQ(Stored().carLv, 5);

    DoubleTap(Claim());
    EXPECT_EQ(Record().userData.diamond, 50 + Reward(5));
    EXPECT_EQ(Stored().diamond, 50 + Reward(5)) << "saved at once";
    EXPECT_EQ(Stored().newCarRewardCarId, 0);
    EXPECT_FALSE(Shown(newCar));
    EXPECT_EQ(Notices(), std::vector<std::string>{"+" + std::to_string(Reward(5))});
    const std::vector<rt::ResourceEvent> events = ResourceEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].flow, rt::ResourceFlow::Source);
    EXPECT_EQ(events[0].amount, static_cast<float>(Reward(5)));
    EXPECT_EQ(events[0].itemType, "NewCar");
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"HighCar5", "NewCar:Normal"}));
}

TEST_F(NewCarPanelTest, AMergeBelowTheBestCarReachedPaysNothing) {
    Open(Yard({4, 4, 6}));
    Merge();
    EXPECT_FALSE(Shown(newCar));
    EXPECT_EQ(Stored().newCarRewardCarId, 0);
}

TEST_F(NewCarPanelTest, AWatchedVideoDoublesTheRewardAndOnlyIt) {
    Open(Yard({4, 4}));
    VideoReady();
    Merge();
    DoubleTap(Video());
    EXPECT_EQ(VideosAskedFor(), 1);
    Press(Claim());  // while the video plays
    EXPECT_EQ(Record().userData.diamond, 50);
    FinishVideo(true);
    EXPECT_EQ(Record().userData.diamond, 50 + 2 * Reward(5));
    EXPECT_EQ(Stored().diamond, 50 + 2 * Reward(5));
    EXPECT_EQ(Stored().newCarRewardCarId, 0);
    EXPECT_FALSE(Shown(newCar));
    EXPECT_EQ(Notices(), std::vector<std::string>{"+" + std::to_string(2 * Reward(5))});
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"HighCar5", "NewCar:AdClick", "NewCar:AdEnd"}));
}

TEST_F(NewCarPanelTest, ASkippedVideoLeavesTheRewardToClaim) {
    Open(Yard({4, 4}));
    VideoReady();
    Merge();
    Press(Video());
    FinishVideo(false);
    EXPECT_TRUE(Shown(newCar));
    EXPECT_EQ(Record().userData.diamond, 50);
    Press(Claim());
    EXPECT_EQ(Record().userData.diamond, 50 + Reward(5));
}

// A kill after the merge's save and before the claim: the next start offers the reward.
TEST_F(NewCarPanelTest, ARewardOwedAtTheStartIsOfferedAndPaidOnce) {
    data::UserData record = Yard({5});
    record.newCarRewardCarId = 5;
    Open(record);
    ASSERT_TRUE(Shown(newCar));
    EXPECT_EQ(newCar->carId, 5);
    Press(Claim());
    EXPECT_EQ(Stored().diamond, 50 + Reward(5));

    OpenStored();  // the next start
    EXPECT_FALSE(Shown(newCar));
    EXPECT_EQ(Record().userData.diamond, 50 + Reward(5));
}

struct RatingCase {
    std::string name;
    int merged;  // the two cars merged into the next
    bool requested;
};

class RatingRequestTest : public NewCarPanelTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingRequestTest, FollowsEveryFifthNewCar) {
    Open(Yard({GetParam().merged, GetParam().merged}));
    ASSERT_EQ(data->baseConfig().likeCarLv, 5);
    Merge();
    Press(Claim());
    ASSERT_EQ(Shown(like), GetParam().requested);
    if (!GetParam().requested) return;
    world->RunFrames(20);  // its pop-in
    DoubleTap(ButtonAt(*like, "root/Like"));
    EXPECT_EQ(storePages.opened, std::vector<std::string>{StorePage::AppPageUrl()}) << "one page for a double tap";
    world->RunFrames(30);
    EXPECT_FALSE(Shown(like));
}

TEST_F(NewCarPanelTest, TheRatingRequestsCloseButtonOpensNoPage) {
    Open(Yard({9, 9}));
    Merge();
    Press(Claim());
    world->RunFrames(20);
    Press(ButtonAt(*like, "root/Close"));
    world->RunFrames(30);
    EXPECT_FALSE(Shown(like));
    EXPECT_TRUE(storePages.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(NewCars, RatingRequestTest,
                         ::testing::Values(RatingCase{"CarTen", 9, true}, RatingCase{"CarEleven", 10, false}),
                         [](const ::testing::TestParamInfo<RatingCase>& test) { return test.param.name; });

}  // namespace
