// What a finished race pays: the income rate times the level's goldTimes
// (and its diamonds) when completed, the share of the road covered when failed.
#include <gtest/gtest.h>

#include <limits>

#include "data/data_manager.hpp"
#include "platform/core/world.hpp"
#include "screens/race_claim.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// Checks race rewards against the loaded level table instead of fixed sums. The fixture polls
// init() for up to 600 frames until the tables are in, then selects level 3, and Full() works out
// the whole gold from the income rate and the level. RewardOf is asked for amounts, while
// ClaimRaceReward also moves the profile on a level and saves it.
class RaceClaimTest : public ::testing::Test {
protected:
    RaceClaimTest() {
        data = &world.CreateObject("DataManager").AddComponent<DataManager>();
        EXPECT_TRUE(world.RunUntil([this] { return data->init(); }, 600));
        data->userData().curLvId = 3;
    }
    Quorvane::BigAmount Full() const { return data->GetHangUpRate() * data->GetLevelByID(3).goldTimes; }

    rt::testing::ScopedSandbox sandbox{"race-claim"};
    rt::World world;
    DataManager* data = nullptr;
};

TEST_F(RaceClaimTest, ACompletedLevelPaysInFullWithItsDiamonds) {
    const RaceReward reward = RewardOf(*data, 3, true, 0.1f);
    EXPECT_EQ(reward.gold, Full());
    EXPECT_EQ(reward.diamond, data->GetLevelByID(3).diamond);
}

TEST_F(RaceClaimTest, AFailedLevelPaysAHundredthOfTheGoldForEachWholePercentCovered) {
    // The division comes first and drops the remainder: a full pay of 1299 would give a hundredth
    // of 12, so half the road pays 600 and all of it 1200.
    const Quorvane::BigAmount hundredth = Full() / 100;
    ASSERT_GT(hundredth, 0);
    EXPECT_EQ(RewardOf(*data, 3, false, 0.5f).gold, hundredth * 50);
    EXPECT_EQ(RewardOf(*data, 3, false, 0.999f).gold, hundredth * 99) << "99.9% counts as 99";
    EXPECT_EQ(RewardOf(*data, 3, false, 1.0f).gold, hundredth * 100) << "the hundredth is rounded down first";
    EXPECT_EQ(RewardOf(*data, 3, false, 0).gold, 0);
    EXPECT_EQ(RewardOf(*data, 3, false, 0.5f).diamond, 0);
}

TEST_F(RaceClaimTest, AShareOutsideTheRoadIsHeldToIt) {
    EXPECT_EQ(RewardOf(*data, 3, false, -2).gold, 0);
    EXPECT_EQ(RewardOf(*data, 3, false, 7).gold, Full() / 100 * 100);
    // NaN compares false with everything, so a plain clamp would let it through.
    EXPECT_EQ(RewardOf(*data, 3, false, std::numeric_limits<float>::quiet_NaN()).gold, 0);
}

TEST_F(RaceClaimTest, TheClaimIsOnDiskAtOnce) {
    ClaimRaceReward(*data, true, 1);
    // A second store on the same file sees only what was written out, so the claim must have saved
    // without further help.
    rt::SettingsStore reopened(rt::SettingsStore::DefaultFile(sandbox.Folder()));
    const auto stored = data::UserDataFromJson(reopened.GetString(DataManager::USER_DATA_KEY), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->curLvId, 4);
}

}  // namespace
