// A race started from the yard and its way home through the end screen:
// the reward is paid once, saved, and the yard shows the next level.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "screens/end_race_panel.hpp"
#include "yard_fixture.hpp"

namespace {

using yard_test::Yard;
using yard_test::YardTest;

class YardReturnHomeTest : public YardTest {
protected:
    /// Starts the yard's level, then ends the race at once as completed or failed.
    EndRacePanel& RaceAndEnd(bool completed, float progress) {
        Tap(PointOf("Platform/Start"));
        EXPECT_TRUE(world->RunUntil([] { return GameManager::Instance()->IsStarted(); }, 600));
        GameManager& game = *GameManager::Instance();
        game.isEndRace = completed;
        game.isRevive = true;  // no continue offer: the end screen at once
        game.EndRace(true);
        CarFactory::Instance()->playerCarProgress = progress;
        world->RunFrames(2);
        EndRacePanel* end = world->FindObjectOfType<EndRacePanel>(true);
        EXPECT_TRUE(end->GetObject().ActiveSelf());
        return *end;
    }
    std::string StartText() { return panel->startLevelText->GetText(); }
};

TEST_F(YardReturnHomeTest, ACompletedLevelPaysAndOpensTheNextOne) {
    data::UserData record = Yard({5, 5});
    record.curLvId = 4;
    Open(record);
    const DataManager::Level& level = data->GetLevelByID(4);
    const Quorvane::BigAmount expectedGold = data->GetHangUpRate() * level.goldTimes;
    const Quorvane::BigAmount goldBefore = Record().userData.gold;
    const int diamondsBefore = Record().userData.diamond;
    EndRacePanel& end = RaceAndEnd(true, 1);
    analytics.events.clear();
    const Quorvane::BigAmount goldAtEnd = Record().userData.gold;
    end.OnHomeButtonClick();
    world->RunFrames(2);
    EXPECT_EQ(Record().userData.curLvId, 5);
    EXPECT_EQ(Record().userData.gold - goldAtEnd, expectedGold);
    EXPECT_GT(goldAtEnd, goldBefore - 1) << "the cars paid during the race";
    EXPECT_EQ(Record().userData.diamond, diamondsBefore + level.diamond);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"HighLevel5"});
    EXPECT_TRUE(panel->GetObject().ActiveSelf()) << "home again";
    EXPECT_EQ(StartText(), "Start Level 5");
    EXPECT_EQ(panel->diamondText->GetText(), std::to_string(diamondsBefore + level.diamond));
    EXPECT_EQ(data::UserDataFromJson(sandbox_.Store().GetString(DataManager::USER_DATA_KEY), nullptr)->curLvId, 5);
}

TEST_F(YardReturnHomeTest, AFailedLevelPaysItsShareOfTheRoad) {
    data::UserData record = Yard({5, 5});
    record.curLvId = 4;
    Open(record);
    const Quorvane::BigAmount full = data->GetHangUpRate() * data->GetLevelByID(4).goldTimes;
    EndRacePanel& end = RaceAndEnd(false, 0.25f);
    const Quorvane::BigAmount goldAtEnd = Record().userData.gold;
    end.OnHomeButtonClick();
    EXPECT_EQ(Record().userData.curLvId, 4);
    EXPECT_EQ(Record().userData.gold - goldAtEnd, full / 100 * 25) << "a hundredth of the gold for each percent";
    world->RunFrames(2);
    EXPECT_EQ(StartText(), "Start Level 4");
}

TEST_F(YardReturnHomeTest, HomePressedTwicePaysOnce) {
    data::UserData record = Yard({5});
    record.curLvId = 4;
    Open(record);
    EndRacePanel& end = RaceAndEnd(true, 1);
    end.OnHomeButtonClick();
    const Quorvane::BigAmount paid = Record().userData.gold;
    end.OnHomeButtonClick();
    EXPECT_EQ(Record().userData.curLvId, 5);
    EXPECT_EQ(Record().userData.gold, paid) << "no second reward";
}

}  // namespace
