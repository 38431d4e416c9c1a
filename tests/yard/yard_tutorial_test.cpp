// The yard's tutorial for a player back from the first race: tap to buy,
// drag to merge, tap to start, each step reported once as it is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "screens/guide_highlight_mask.hpp"
#include "yard/main_tutorial.hpp"
#include "yard_fixture.hpp"

namespace {

using yard_test::Yard;
using yard_test::YardTest;

// The helpers reach the tutorial through the open panel, so a test has to call Open before it uses
// them.
class YardTutorialTest : public YardTest {
protected:
    /// A new player's board after winning level 1: car 1 on position 1.
    void OpenForTutorial() { Open(Yard({0, 1}, 0)); }
    MainTutorial& Tutorial() { return *panel->tutorial; }
    int Step() { return Record().userData.guideStep; }
    // Keeps the tutorial's events in the order they were reported and drops the rest, so comparing
    // the whole list also catches a step reported twice.
    std::vector<std::string> TutorialEvents() {
        std::vector<std::string> found;
        for (const std::string& id : DesignEvents()) {
            if (id.starts_with("Tutorial:")) found.push_back(id);
        }
        return found;
    }
    // A layer's own flag isn't enough, since it says nothing about the tutorial around it; both
    // have to be on.
    bool Showing(rt::Object* layer) { return Tutorial().IsShown() && layer->ActiveSelf(); }
};

TEST_F(YardTutorialTest, WalksThroughBuyMergeAndStart) {
    OpenForTutorial();
    ASSERT_TRUE(Showing(Tutorial().tapBuy));
    EXPECT_FALSE(panel->startBtn->GetObject().ActiveSelf()) << "the yard's own start waits for the tutorial";

    Tap(PointOf("Tutorial/TapBuy/Hole/Button"));
    EXPECT_EQ(CarAt(MainPanel::kTutorialBuySlot), 1) << "bought beside the first car";
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Showing(Tutorial().drag2Merge));

    // The bought car stands on slot 2 and the first on slot 1, both of kind 1, so this drop merges
    // them into one car of kind 2 on slot 1.
    Drag(SlotPoint(2), {SlotPoint(1)});
    EXPECT_EQ(CarAt(1), 2);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(Showing(Tutorial().tap2Start));

    Tap(PointOf("Tutorial/TapStart/Hole/Button"));
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(Tutorial().IsShown());
    EXPECT_FALSE(panel->GetObject().ActiveSelf()) << "the race started";
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"Tutorial:BuyCar", "Tutorial:Orlimbo", "Tutorial:TapToStart"}));
    // Reads the step back from the stored text rather than from memory, so this fails if the
    // progress was never saved.
    EXPECT_EQ(data::UserDataFromJson(sandbox_.Store().GetString(DataManager::USER_DATA_KEY), nullptr)->guideStep, 3);
}

TEST_F(YardTutorialTest, TheBuyStepCoversEverythingButTheButton) {
    OpenForTutorial();
    // Without the cover this drag would carry the car from slot 1 to slot 3.
    Drag(SlotPoint(1), {SlotPoint(3)});
    EXPECT_EQ(CarAt(1), 1) << "the board is under the cover";
    EXPECT_EQ(Step(), 0);
    Tap(PointOf("Tutorial/TapBuy/Hole/Button") + rt::Vec2{0, 200});
    EXPECT_EQ(Step(), 0) << "a tap just beside the button is caught";
}

TEST_F(YardTutorialTest, ARefusedPurchaseStillMovesOn) {
    data::UserData record = Yard({0, 1}, 0);
    // The step is left by the tap and not by its success: no gold means no car, but the step still
    // goes from 0 to 1 and its event is reported.
    record.gold = 0;
    Open(record);
    Tap(PointOf("Tutorial/TapBuy/Hole/Button"));
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough gold"});
    EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"Tutorial:BuyCar"});
}

TEST_F(YardTutorialTest, TheMergeStepSendsBackAnyOtherDrop) {
    // The second argument is the guide step the record starts with, so the tutorial opens on the
    // merge step with two equal cars in place.
    Open(Yard({0, 1, 1}, 1));
    ASSERT_TRUE(Showing(Tutorial().drag2Merge));
    Drag(SlotPoint(2), {SlotPoint(5)});
    EXPECT_EQ(CarAt(2), 1);
    EXPECT_EQ(CarAt(5), 0);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Showing(Tutorial().drag2Merge)) << "the hint shows again";
    EXPECT_TRUE(TutorialEvents().empty());
}

TEST_F(YardTutorialTest, TheMergeStepsHoleSitsOnTheTwoCars) {
    Open(Yard({0, 1, 1}, 1));
    world->RunFrames(1);
    const rt::RectTransform& hole = *Tutorial().mergeHole;
    const rt::RectTransform& one = rt::RectTransform::Of(Slot(1).GetObject());
    const rt::RectTransform& two = rt::RectTransform::Of(Slot(2).GetObject());
    EXPECT_TRUE(hole.ContainsScreenPoint(SlotPoint(1)) && hole.ContainsScreenPoint(SlotPoint(2)));
    // The hole must reach from corner 0 of the first slot to corner 2 of the second, give or take
    // 1: with x at 100 and 340, a width between 239 and 241 passes.
    EXPECT_NEAR(hole.Size().x, two.GetWorldCorners()[2].x - one.GetWorldCorners()[0].x, 1);
    EXPECT_EQ(Tutorial().bgImg->Center(), hole.AnchoredPosition()) << "the mask follows its hole";
}

TEST_F(YardTutorialTest, APlayerPastTheSecondLevelNeverSeesIt) {
    data::UserData record = Yard({0, 1}, 0);
    record.curLvId = 3;
    Open(record);
    EXPECT_FALSE(Tutorial().IsShown());
    // The record was written with step 0 but reads as 3, the value the full walkthrough ends on.
    EXPECT_EQ(Step(), 3) << "the record reader sets it done";
}

}  // namespace
