// The yard's board under scripted touches: what each drop does to the board
// and the stored record, and the drops that must change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "race/game_manager.hpp"
#include "screens/code_ui.hpp"
#include "support/captured_errors.hpp"
#include "yard/drag_car.hpp"
#include "yard_fixture.hpp"

namespace {

using yard_test::Yard;
using yard_test::YardTest;
using Board = std::vector<int>;

// Plays scripted touches on a yard opened from a chosen record and compares three views of the
// result: the board in memory, the board in the settings store, and what the slots show. The
// parameterised test covers single drops. The others cover the order of areas touched, a second
// finger, screens in front, interrupted drags and the payouts that follow. Call Open first in each
// test, since the panel and data pointers are null until then. Every touch runs one frame, so the
// yard has reacted by the next line.
class YardBoardTest : public YardTest {
protected:
    Board BoardNow() {
        Board cars;
        // Slots past the sixth are not compared. A slot the record does not list reads as -1,
        // which keeps it apart from an empty slot's 0.
        for (int pos = 0; pos < 6; ++pos) cars.push_back(CarAt(pos));
        return cars;
    }
    Board StoredCars() {
        Board cars;
        // Cars are taken in the order of the stored list, so a match with BoardNow also needs that
        // list sorted by position. An unreadable record gives an empty board, which fails the
        // comparison.
        for (const auto& slot : StoredBoard()) {
            if (slot.pos < 6) cars.push_back(slot.carId);
        }
        return cars;
    }
    /// Off the board and every area: the middle of the gap above the board.
    rt::Vec2 Nowhere() { return PointOf("Platform/Stage"); }
};

struct DropCase {
    std::string name;
    Board start;
    int from;
    /// A slot, or -1 for the sell area.
    int to;
    // Needs exactly six entries: it is compared whole with BoardNow and indexed from 0 to 5.
    Board after;
};

class DropOnBoardTest : public YardBoardTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOnBoardTest, ChangesTheBoardAndSavesIt) {
    const DropCase& drop = GetParam();
    Open(Yard(drop.start));
    // The -1 must be caught here, because SlotPoint would use it as an index into the slot list.
    const rt::Vec2 target = drop.to < 0 ? PointOf("BottomBar/Sell") : SlotPoint(drop.to);
    // Back to its own slot by way of elsewhere, so that it is a drag and not a tap.
    if (drop.to == drop.from) {
        Drag(SlotPoint(drop.from), {Nowhere(), target});
    } else {
        Drag(SlotPoint(drop.from), {target});
    }
    EXPECT_EQ(BoardNow(), drop.after);
    EXPECT_EQ(StoredCars(), drop.after) << "saved at once";
    for (int pos = 0; pos < 6; ++pos) {
        // Each slot holds its own carId, so it could differ from the record even when the record
        // is right.
        EXPECT_EQ(Slot(pos).carId, drop.after[static_cast<std::size_t>(pos)]) << "slot " << pos << " shows the board";
        EXPECT_FALSE(Slot(pos).isIn || Slot(pos).isDrag) << "slot " << pos << " is back to rest";
    }
}

// Merging turns two 7s into one 8 in the target slot and empties the source. Two 36s stay as they
// are instead of becoming a 37. The first field becomes part of the test's name, so it must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropOnBoardTest,
    ::testing::Values(DropCase{"EqualCarsMerge", {7, 0, 7, 0, 0, 0}, 0, 2, {0, 0, 8, 0, 0, 0}},
                      DropCase{"TheLastCarGoesBack", {36, 36, 0, 0, 0, 0}, 0, 1, {36, 36, 0, 0, 0, 0}},
                      DropCase{"UnequalCarsSwap", {3, 5, 0, 0, 0, 0}, 0, 1, {5, 3, 0, 0, 0, 0}},
                      DropCase{"AnEmptySlotTakesTheCar", {3, 0, 0, 0, 0, 0}, 0, 5, {0, 0, 0, 0, 0, 3}},
                      DropCase{"TheOwnSlotKeepsIt", {3, 4, 0, 0, 0, 0}, 1, 1, {3, 4, 0, 0, 0, 0}},
                      DropCase{"TheSellAreaSells", {3, 4, 0, 0, 0, 0}, 1, -1, {3, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<DropCase>& test) { return test.param.name; });

TEST_F(YardBoardTest, SellingPaysHalfTheBasePrice) {
    Open(Yard({4, 4}));
    const Quorvane::BigAmount before = Record().userData.gold;
    const Quorvane::BigAmount price = data->GetBaseBuyCarGold(4);
    Drag(SlotPoint(0), {PointOf("BottomBar/Sell")});
    // The drag takes eight frames, about 0.13 s. A payout in that time would add to the
    // difference, so the exact match relies on there being none.
    EXPECT_EQ(Record().userData.gold - before, price / 2);
}

TEST_F(YardBoardTest, MergingPastTheBestCarMakesItTheRacingCar) {
    Open(Yard({4, 4}));
    Drag(SlotPoint(0), {SlotPoint(1)});
    EXPECT_EQ(CarAt(1), 5);
    EXPECT_EQ(Record().userData.carLv, 5);
    EXPECT_EQ(Record().userData.curSelectCar, 5);
    // Searching backwards from position 0 can match only at the start of the text. The space after
    // the 5 keeps "Lv50" from passing.
    EXPECT_EQ(panel->GetObject().Find("Platform/Name")->GetComponent<rt::Text>()->GetText().rfind("Lv5 ", 0), 0u);
}

TEST_F(YardBoardTest, TheLastAreaTouchedDecides) {
    Open(Yard({2, 2, 0}));
    // Over the equal car, on to the empty slot, released over no area: the empty slot decides.
    Drag(SlotPoint(0), {SlotPoint(1), SlotPoint(2), Nowhere()});
    // A merge with the equal car passed on the way would have left a 3 in slot 1 and slot 2 empty.
    EXPECT_EQ(BoardNow(), (Board{0, 2, 2, 0, 0, 0}));
}

TEST_F(YardBoardTest, ASlotTouchedAfterTheSellAreaKeepsTheCar) {
    Open(Yard({2, 3}));
    Drag(SlotPoint(0), {PointOf("BottomBar/Sell"), SlotPoint(1)});
    // Had the sell area counted, slot 0 would be empty and slot 1 would still hold the 3.
    EXPECT_EQ(BoardNow(), (Board{3, 2, 0, 0, 0, 0})) << "swapped, not sold";
}

TEST_F(YardBoardTest, ATapFadesTheCarAndMarksItsEqualsUntilReleased) {
    Open(Yard({2, 2, 3}));
    Touch(SlotPoint(0), true);
    EXPECT_TRUE(Slot(0).isIn);
    EXPECT_TRUE(Slot(1).match->ActiveSelf());
    EXPECT_FALSE(Slot(2).match->ActiveSelf());
    Touch(SlotPoint(0), false);
    EXPECT_FALSE(Slot(0).isIn);
    EXPECT_FALSE(Slot(1).match->ActiveSelf());
    // Full opacity again: the fade of the press must not outlast the release.
    EXPECT_EQ(Slot(0).car->GetColor().a, 1);
    EXPECT_EQ(BoardNow(), (Board{2, 2, 3, 0, 0, 0}));
}

TEST_F(YardBoardTest, ASecondFingerIsIgnoredWhileOneDrags) {
    Open(Yard({2, 3, 0, 4}));
    Touch(SlotPoint(0), true);
    // The first finger moves but does not lift, so its drag is still open when the second finger
    // comes down.
    Touch(SlotPoint(0) + rt::Vec2{40, 0}, true);
    // The second finger picks up another car and drags it onto an empty slot.
    Drag(SlotPoint(3), {SlotPoint(2)}, kFinger + 1);
    EXPECT_EQ(BoardNow(), (Board{2, 3, 0, 4, 0, 0})) << "the second finger moved nothing";
    // The first finger still holds its car and drops it.
    for (int step = 1; step <= 6; ++step) Touch(SlotPoint(0) + (SlotPoint(2) - SlotPoint(0)) * (step / 6.0f), true);
    Touch(SlotPoint(2), false);
    // Only the first finger's car has moved, from slot 0 to slot 2. The 4 is still in slot 3.
    EXPECT_EQ(BoardNow(), (Board{0, 3, 2, 4, 0, 0}));
}

TEST_F(YardBoardTest, AScreenInFrontOfTheYardBlocksThePickUp) {
    Open(Yard({2, 0}));
    // Opened before the press, so the pick-up itself is refused. The next test opens it in the
    // middle of a drag.
    rt::Object& popup = code_ui::Overlay(*world, "Popup", 40);
    code_ui::Backdrop(popup, {0, 0, 0, 0.5f});
    Drag(SlotPoint(0), {SlotPoint(1)});
    EXPECT_EQ(BoardNow(), (Board{2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Slot(0).isIn);
}

TEST_F(YardBoardTest, ADropUnderAScreenThatOpenedMeanwhileReturns) {
    Open(Yard({2, 0}));
    Touch(SlotPoint(0), true);
    Touch(SlotPoint(0) + rt::Vec2{60, 0}, true);
    rt::Object& popup = code_ui::Overlay(*world, "Popup", 40);
    code_ui::Backdrop(popup, {0, 0, 0, 0.5f});
    // The finger is now over an empty slot that would take the car, giving {0, 2}, if the popup
    // were not in front.
    Touch(SlotPoint(1), true);
    Touch(SlotPoint(1), false);
    EXPECT_EQ(BoardNow(), (Board{2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Slot(0).isIn);
}

TEST_F(YardBoardTest, ADragThatLeavesTheWindowReturns) {
    Open(Yard({2, 0}));
    // Over the empty slot, then out past the screen's right edge.
    Drag(SlotPoint(0), {SlotPoint(1), {1200, SlotPoint(1).y}});
    // Slot 1 was the last area touched, and a release over the gap above the board would have
    // dropped the car there. Leaving the 1080 wide screen has to override that.
    EXPECT_EQ(BoardNow(), (Board{2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Slot(0).isIn);
}

TEST_F(YardBoardTest, ACancelledDragReturns) {
    Open(Yard({2, 0}));
    Touch(SlotPoint(0), true);
    // Moves a sixth of the way each frame and ends on slot 1 with the finger still down, so the
    // cancellation is what ends this drag.
    for (int step = 1; step <= 6; ++step) Touch(SlotPoint(0) + (SlotPoint(1) - SlotPoint(0)) * (step / 6.0f), true);
    rt::Input::Of(*world).CancelAllTouches();
    // The yard gets one frame to notice the cancelled touch before the checks.
    world->RunFrames(1);
    EXPECT_EQ(BoardNow(), (Board{2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Slot(0).isIn);
    EXPECT_FALSE(panel->dragCar->isDrag);
}

TEST_F(YardBoardTest, ARaceStartedWithACarHeldPutsTheCarBack) {
    Open(Yard({2, 0}));
    Touch(SlotPoint(0), true);
    Touch(SlotPoint(0) + rt::Vec2{60, 0}, true);
    Tap(PointOf("Platform/Start"), kFinger + 1);
    // Without a running race the release below would be an ordinary drop, and the rest would prove
    // nothing.
    ASSERT_FALSE(panel->GetObject().ActiveSelf()) << "the race started";
    // The finger lifts while the yard is hidden, so putting the car back cannot depend on an
    // active panel handling this release.
    Touch(SlotPoint(1), false);
    GameManager::Instance()->BackHome();
    world->RunFrames(1);
    EXPECT_FALSE(Slot(0).isIn || Slot(0).isDrag);
    EXPECT_FALSE(panel->dragCar->car->GetObject().ActiveSelf());
    Drag(SlotPoint(0), {SlotPoint(1)});
    EXPECT_EQ(BoardNow(), (Board{0, 2, 0, 0, 0, 0})) << "the board takes touches again";
}

TEST_F(YardBoardTest, SlotsTheRecordDoesNotListStayHidden) {
    data::UserData record = Yard({2});
    // The list now ends with slot 7, which makes it the last slot shown and slot 8 the first one
    // hidden.
    record.carPortList.resize(8);
    Open(record);
    EXPECT_TRUE(Slot(7).GetObject().ActiveSelf());
    EXPECT_FALSE(Slot(8).GetObject().ActiveSelf());
}

// The record reader moves a car the table does not know off the board; the
// yard shows the rest and the car waits in the record.
TEST_F(YardBoardTest, ACarTheTableDoesNotKnowWaitsOffTheBoard) {
    const data::UserData record = Yard({2, 999});
    // Must exist before Open, because the error is logged while the record is being read.
    rt::testing::CapturedErrors unknownCar;
    Open(record);
    EXPECT_EQ(BoardNow(), (Board{2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Slot(1).hasCar);
    EXPECT_EQ(Record().userData.waitingCarList, std::vector<int>{999});
    ASSERT_EQ(unknownCar.Lines().size(), 1u);
    EXPECT_NE(unknownCar.Lines()[0].find("999"), std::string::npos);
    Drag(SlotPoint(0), {SlotPoint(1)});
    EXPECT_EQ(BoardNow(), (Board{0, 2, 0, 0, 0, 0})) << "the freed slot is played on";
    // The fixture checks for logged errors at teardown, and the one expected here would fail the
    // test.
    errors.Clear();
}

// The payout count belongs to the slot: a car moved into a slot that had
// counted nearly a whole interval pays a quarter of a second after it lands.
TEST_F(YardBoardTest, ACarMovedIntoASlotPaysOnTheSlotsCount) {
    Open(Yard({1, 0}));
    const float interval = data->GetCarByID(1).time;
    // Leaves 0.25 s, which is 15 frames of 1/60 s. The frames are counted from after the drag, so
    // the empty slot's count must stand still during it.
    Slot(1).curTime = interval - 0.25f;
    // Starts the source slot from zero so that its car does not pay during the drag.
    Slot(0).curTime = 0;
    Drag(SlotPoint(0), {SlotPoint(1)});
    ASSERT_EQ(CarAt(1), 1);
    const Quorvane::BigAmount before = Record().userData.gold;
    int frames = 0;
    // The limit of 600 frames ends the loop if no payout comes, and the frame check below then
    // fails.
    while (Record().userData.gold == before && frames < 600) {
        world->RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1) << "a quarter of a second of 1/60 s frames";
    EXPECT_EQ(Record().userData.gold - before, data->GetPayoutGold(1));
}

TEST_F(YardBoardTest, APayoutFloatsItsGoldOverTheSlotWhileTheYardShows) {
    Open(Yard({1}));
    const Quorvane::BigAmount payout = data->GetPayoutGold(1);
    const Quorvane::BigAmount before = Record().userData.gold;
    world->RunUntil([&] { return Record().userData.gold != before; }, 600);
    ASSERT_EQ(panel->goldItemList.size(), 1u);
    rt::Object& label = *panel->goldItemList[0];
    EXPECT_EQ(label.Find("gold")->GetComponent<rt::Text>()->GetText(), "+" + payout.ToString());
    EXPECT_GT(CentreOf(label).y, SlotPoint(0).y) << "above the slot's centre";
    // The plain reference above must not be used once the label is destroyed. This handle can
    // still be tested and turns false.
    const rt::Ref<rt::Object> shown = panel->goldItemList[0];
    // 125 frames are about 2.08 s, just past the label's two seconds.
    world->RunFrames(125);
    EXPECT_FALSE(shown) << "gone after two seconds";
}

TEST_F(YardBoardTest, PayoutsGoOnWithoutLabelsDuringARace) {
    Open(Yard({1}));
    Tap(PointOf("Platform/Start"));
    ASSERT_FALSE(panel->GetObject().ActiveSelf());
    const Quorvane::BigAmount before = Record().userData.gold;
    // Three seconds have to contain at least one payout of car 1, or the gold check fails.
    world->RunFrames(3 * 60);
    EXPECT_GT(Record().userData.gold, before);
    EXPECT_TRUE(panel->goldItemList.empty());
}

}  // namespace
