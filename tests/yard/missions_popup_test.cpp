// The missions popup through the yard: a claim pays once however often it is
// tapped and is on disk at once; a skip costs the price it shows, which rises
// with every skip, and one the player cannot afford changes nothing; each row
// shows its mission's state; the list scrolls to the active mission and pops
// the seven rows around it; closing gives the rows back to the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/base_user_data_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/game_settings.hpp"
#include "yard/mission_button.hpp"
#include "yard/missions_popup.hpp"
#include "yard/reward_popups_fixture.hpp"

namespace {

using yard_test::RewardPopupsTest;

// The popup names each row object after its mission's number, so the number completes the path.
constexpr const char* kRows = "MissionsPopup/root/List/Content/";

// Row(3) gives ".../Content/3" and Row(3, "Claim") gives ".../Content/3/Claim". An empty part adds
// no slash, so the path then names the row object itself. The part must not be null, because its
// first character is read.
std::string Row(int number, const char* part = "") {
    return kRows + std::to_string(number) + (*part ? std::string("/") + part : "");
}

// The game's chain (mission 1 collects 5 rubies for 5, mission 2 10 for 5,
// mission 3 20 for 10, ...), skips at 10 rubies and 5 more each time.
class MissionsPopupTest : public RewardPopupsTest {
protected:
    // The balance is set before the yard is opened, so the yard's counter starts from it. Tests
    // that need finished or skipped missions write those flags to the store before calling this as
    // well.
    void OpenYard(int rubies) {
        SetRubies(rubies);
        Open(yard_test::Yard({1, 2}));
    }
    /// Opens the popup from the yard's button and waits for every row to be in.
    void OpenPopup() {
        TapPath("MainPanel/Missions");
        RunSeconds(1.5f);
    }
    // Writes the completed flag alone. The claimed flag has its own key, so the mission still has
    // its rubies to claim.
    void CompleteMission(int number) { Store().SetInt("Mission" + std::to_string(number) + "RubiesCompleted", 1); }
    // Uses EXPECT because ASSERT can only be used in a function returning void. The row is
    // dereferenced afterwards, so ask only for a row of a popup that is open.
    MissionButton& Button(int number) {
        rt::Object* row = Element(Row(number));
        EXPECT_NE(row, nullptr) << number;
        return *row->GetComponent<MissionButton>();
    }
    static const std::string& Label(const rt::Text* text) { return text->GetText(); }
    // Reads the number drawn in the yard, which can lag behind Rubies() while the icons of a claim
    // are in flight.
    std::string YardRubies() { return Element("MainPanel/TopBar/Ruby/Text")->GetComponent<rt::Text>()->GetText(); }
};

// The flag goes in before the yard opens, so the badge is already lit when the yard appears.
// Mission 1 pays 5 rubies, so from a balance of 0 any second payment would show as 10.
TEST_F(MissionsPopupTest, AClaimPaysItsRubiesOnceAndIsOnDiskAtOnce) {
    CompleteMission(1);
    OpenYard(0);
    EXPECT_TRUE(panel->missionsBadge->ActiveSelf()) << "one mission to claim";
    OpenPopup();
    TapPath(Row(1, "Claim"));
    EXPECT_EQ(Rubies(), 5);
    EXPECT_FALSE(Hittable(Row(1, "Claim"))) << "the row shows its tick instead";
    EXPECT_TRUE(Button(1).claimedTick->ActiveSelf());
    // The handler is called directly because the button can no longer be hit. This checks that the
    // claim itself refuses to pay twice, whatever the button's state.
    Button(1).ClaimButtonPressed();  // a second tap, however it arrives
    EXPECT_EQ(Rubies(), 5);
    // Both values are read from disk rather than from the store in memory, so a claim that waited
    // for a later save would fail here. The balance is kept as text, hence the conversion to a
    // number.
    EXPECT_EQ(OnDiskInt("Mission1RubiesClaimed"), 1);
    EXPECT_EQ(std::stod(OnDiskString(BaseUserDataManager::CurrencyKey)), 5);
    world->RunFrames(1);
    EXPECT_FALSE(panel->missionsBadge->ActiveSelf());
}

// Skipping missions 1 and 2 brings the chain to mission 3, whose reward is 10, so 7 becomes 17.
// The balance and the counter are checked separately because the balance moves at once and the
// drawn number only after the flight.
TEST_F(MissionsPopupTest, AClaimsRubiesFlyToTheYardsCounterWhichEndsOnTheBalance) {
    CompleteMission(3);
    Store().SetInt("Mission1RubiesSkipped", 1);
    Store().SetInt("Mission2RubiesSkipped", 1);
    OpenYard(7);
    OpenPopup();
    TapPath(Row(3, "Claim"));
    EXPECT_EQ(Rubies(), 17) << "paid at once";
    EXPECT_EQ(YardRubies(), "7") << "the counter waits for the icons";
    RunSeconds(4);
    EXPECT_EQ(YardRubies(), "17");
}

// The prices run 10, 15, 20, so 100 rubies become 90 and then 75. Each price is read from the row
// before the skip is paid, which ties the label to the amount taken.
TEST_F(MissionsPopupTest, ASkipCostsThePriceShownAndTheNextPriceIsHigher) {
    OpenYard(100);
    OpenPopup();
    EXPECT_EQ(Label(Button(1).skipPriceText), "-10");
    TapPath(Row(1, "Skip"));
    EXPECT_EQ(Rubies(), 90);
    EXPECT_EQ(OnDiskInt("Mission1RubiesSkipped"), 1);
    EXPECT_TRUE(Button(1).skippedText->ActiveSelf());
    // If this press were charged too, the balance would fall below 90 and the chain would move
    // past mission 2.
    Button(1).SkipButtonPressed();  // a second tap on the skipped row
    EXPECT_EQ(Rubies(), 90);
    // ActiveMission counts from 0 while the rows count from 1, so 1 here means mission 2.
    EXPECT_EQ(missions->ActiveMission(), 1);
    RunSeconds(0.6f);
    EXPECT_EQ(Label(Button(2).skipPriceText), "-15");
    TapPath(Row(2, "Skip"));
    EXPECT_EQ(Rubies(), 75);
    EXPECT_EQ(Label(Button(3).skipPriceText), "-20");
}

// 9 rubies are one short of the first price of 10. The button stays visible but cannot be used,
// and the direct call shows that the handler checks the balance as well.
TEST_F(MissionsPopupTest, ASkipThePlayerCannotAffordChangesNothing) {
    OpenYard(9);
    OpenPopup();
    ASSERT_TRUE(Button(1).skipButton->GetObject().ActiveSelf());
    EXPECT_FALSE(Button(1).skipButton->Interactable());
    Button(1).SkipButtonPressed();
    EXPECT_EQ(Rubies(), 9);
    EXPECT_EQ(missions->ActiveMission(), 0);
    EXPECT_EQ(Store().GetInt("Mission1RubiesSkipped"), 0);
}

// One store is prepared to hold four states at once: missions 1 to 4 claimed, 5 skipped, 6 active
// with 40 of its 75 rubies, and 7 still ahead. All of it is written before the yard opens.
TEST_F(MissionsPopupTest, EachRowShowsItsMissionsState) {
    for (int number : {1, 2, 3, 4}) {
        CompleteMission(number);
        Store().SetInt("Mission" + std::to_string(number) + "RubiesClaimed", 1);
    }
    Store().SetInt("Mission5RubiesSkipped", 1);
    Store().SetInt("Mission6Rubies", 40);
    OpenYard(50);
    OpenPopup();
    // The expected colours come from the game's own settings, so restyling the rows does not break
    // the test.
    const GameSettings& look = GameSettings::Current();
    struct Case {
        int number;
        rt::Color background;
        bool tick, skip, skipped, detail;
    };
    // No mission here is completed but unclaimed, which is why the loop expects the claim button
    // hidden on all four rows.
    const std::vector<Case> cases = {
        {4, look.CompletedColor, true, false, false, true},   // claimed
        {5, look.SkippedColor, false, false, true, true},     // skipped
        {6, look.ActiveColor, false, true, false, true},      // active
        {7, look.InactiveColor, false, false, false, false},  // ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MissionButton& row = Button(c.number);
        EXPECT_EQ(row.background->GetColor(), c.background);
        EXPECT_FALSE(row.claimButton->GetObject().ActiveSelf());
        EXPECT_EQ(row.claimedTick->ActiveSelf(), c.tick);
        EXPECT_EQ(row.skipButton->GetObject().ActiveSelf(), c.skip);
        EXPECT_EQ(row.skippedText->ActiveSelf(), c.skipped);
        EXPECT_EQ(row.detailGroup->ActiveSelf(), c.detail);
    }
    MissionButton& active = Button(6);
    EXPECT_EQ(Label(active.progressText), "40 / 75");
    EXPECT_EQ(active.progressText->GetColor(), look.ActiveMissionProgressColor);
    EXPECT_EQ(active.explanationText->GetColor(), look.ActiveMissionTextColor);
    EXPECT_EQ(Label(active.explanationText), "Collect 75 rubies");
    EXPECT_EQ(Label(active.claimText), "Unlock Multiplayer") << "after four claims the fifth announces multiplayer";
    EXPECT_EQ(Label(Button(3).claimText), "Unlock Multiplayer");
    // A mission ahead gives away neither its goal nor its progress.
    EXPECT_EQ(Label(Button(7).explanationText), "???");
    EXPECT_EQ(Label(Button(7).progressText), "");
}

// The report of 8 rubies needs the yard's missions to exist, so it comes after OpenYard. It passes
// mission 1's target of 5, and the label is capped at "5 / 5". Row 2 is then checked without
// reopening the popup, so its change from hidden to active can only come from the claim refreshing
// the other rows.
TEST_F(MissionsPopupTest, AClaimThatMovesTheChainOnReadsEveryRowAgain) {
    OpenYard(0);
    missions->EventReport(MissionsType::RubiesCollected, 8);
    OpenPopup();
    ASSERT_TRUE(Hittable(Row(1, "Claim"))) << "the popup's check completes the mission";
    EXPECT_EQ(Label(Button(1).progressText), "5 / 5") << "the progress never shows past the target";
    EXPECT_FALSE(Button(2).detailGroup->ActiveSelf()) << "mission 2 waits until the claim";
    TapPath(Row(1, "Claim"));
    EXPECT_TRUE(Button(2).skipButton->GetObject().ActiveSelf());
    EXPECT_EQ(Label(Button(2).explanationText), "Collect 10 rubies");
}

TEST_F(MissionsPopupTest, ClosingGivesTheRowsBackAndStopsListening) {
    OpenYard(0);
    OpenPopup();
    TapPath("MissionsPopup/root/Close");
    // The popup is looked up only after a frame has passed since the press on Close.
    world->RunFrames(1);
    EXPECT_EQ(Element("MissionsPopup"), nullptr);
    // An empty callback shows that the popup let go of it. A callback left behind would reach into
    // a popup that no longer exists at the next mission update.
    EXPECT_FALSE(missions->OnMissionsUpdate);
    int free = 0;
    // Counts the pooled rows that exist, are not in use and have their Detail child active. A row
    // returned with its details still hidden would not be counted, so the total also checks that
    // rows are reset for the next borrower.
    for (const auto& pooled : Quorvane::ObjectPooler::Instance()->PoolDictionary["MissionButton"]) {
        free += pooled && !pooled->IsInUse() && pooled->GetObject().Find("Detail")->ActiveSelf();
    }
    EXPECT_EQ(free, static_cast<int>(missions->Missions.size()));
    OpenPopup();  // a second opening borrows them again
    EXPECT_TRUE(Button(1).skipButton->GetObject().ActiveInHierarchy());
    // A borrowed row must hang under the list of the popup now open, not under the one that was
    // closed.
    EXPECT_EQ(Element(Row(1))->Parent(), Button(1).Popup->missionsList);
}

// These are plain functions of the active index and the row count, so no yard is needed. A scroll
// position of 1 is the top of the list and 0 the bottom.
TEST(MissionsListTest, TheListScrollsToTheActiveMissionAndPopsTheSevenRowsAroundIt) {
    struct Case {
        int active, count;
        float scroll;
        int first;
    };
    // The expected first row is the active index less 3, kept between 0 and the count less 7. With
    // 5 of 10 that is 2, and with 8 of 10 the 5 is held to 3 so that seven rows remain. An index
    // of -1, or a list shorter than seven, starts at row 0.
    const std::vector<Case> cases = {
        {0, 10, 1, 0}, {1, 10, 1, 0}, {5, 10, 0.6f, 2}, {8, 10, 0, 3},
        {9, 10, 0, 3}, {-1, 10, 1, 0}, {4, 7, 0.5f, 0}, {2, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + " of " + std::to_string(c.count));
        EXPECT_NEAR(missions_list::ScrollPosition(c.active, c.count), c.scroll, 1e-5f);
        EXPECT_EQ(missions_list::FirstAnimatedButton(c.active, c.count), c.first);
    }
}

}  // namespace
