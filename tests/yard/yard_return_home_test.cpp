// A race started from the yard and its way home through the end screen's
// claim: the level advances as the completed screen opens, the reward is
// paid once and saved, and the yard shows the next level.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/race_completed_panel_handler.hpp"
#include "screens/race_failed_panel_handler.hpp"
#include "yard_fixture.hpp"

namespace {

using yard_test::Yard;
using yard_test::YardTest;

class YardReturnHomeTest : public YardTest {
protected:
    /// Starts the yard's level, then ends the race at once as completed or
    /// failed, and waits for the result screen.
    EndRacePanel& RaceAndEnd(bool completed, float progress) {
        Tap(PointOf("Platform/Start"));
        EXPECT_TRUE(world->RunUntil([] { return GameManager::Instance()->IsStarted(); }, 600));
        GameManager& game = *GameManager::Instance();
        game.isEndRace = completed;
        game.isRevive = true;  // no continue offer: the end screen at once
        game.EndRace(true);
        CarFactory::Instance()->playerCarProgress = progress;
        world->RunFrames(30);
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
    EXPECT_EQ(Record().userData.curLvId, 5) << "the level advances as the screen opens";
    analytics.events.clear();
    const Quorvane::BigAmount goldAtEnd = Record().userData.gold;
    end.raceCompletedPanel->OnRewardButtonClick();
    EXPECT_EQ(Record().userData.gold - goldAtEnd, expectedGold);
    EXPECT_GT(goldAtEnd, goldBefore - 1) << "the cars paid during the race";
    EXPECT_EQ(Record().userData.diamond, diamondsBefore + level.diamond);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"RaceEndComlete:Normal"});
    world->RunFrames(70);  // the closing second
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
    end.raceFailedPanel->OnRewardButtonClick();
    EXPECT_EQ(Record().userData.curLvId, 4);
    EXPECT_EQ(Record().userData.gold - goldAtEnd, full / 100 * 25) << "a hundredth of the gold for each percent";
    world->RunFrames(2);
    EXPECT_TRUE(panel->GetObject().ActiveSelf()) << "home at once";
    EXPECT_EQ(StartText(), "Start Level 4");
}

}  // namespace
