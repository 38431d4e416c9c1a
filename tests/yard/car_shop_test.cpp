// The car shop opened from the yard: one row per car with what it offers,
// purchases for gold and diamonds that park the car and are saved at once,
// refusals that change nothing, the free car for a video, and the quick buy's
// price read again as the shop closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car_screens_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/audio_types.hpp"

namespace {

using yard_test::CarScreensTest;
using yard_test::Yard;

// Drives the shop through real taps and checks each result in several places: the live record, the
// copy in the settings store, the row's labels, and the logged events, toasts or sounds. A test
// prepares a player record, opens the yard with it, sets up the video and the offer's timer where
// the free car matters, and only then opens the shop. Rows are looked up again for each check,
// because reopening the shop replaces them and an older reference would point at a destroyed row.
class CarShopTest : public CarScreensTest {};

// With car 10 as the best, gold reaches up to car 6 (10 - 4) and diamonds cover 7 and 8. Car 10
// itself is therefore locked although it was reached: being reached decides the colour, not the
// button. The free offer falls on car 4, two below 6, and takes the place of its gold button.
TEST_F(CarShopTest, ListsEveryCarWithWhatItOffersAtTheBestCarReached) {
    data::UserData record = Yard({10, 1});
    Open(record);
    VideoReady();
    // The offer needs a ready video and a timer past the configured time. One over the limit lets
    // the next frame switch the offer on, without running the whole wait.
    panel->curFreeBuyCarTime = static_cast<float>(data->baseConfig().freeBuyCarTime) + 1;
    world->RunFrames(1);
    ASSERT_TRUE(panel->hasFreeBuyCar);
    OpenShop();
    ASSERT_TRUE(Shown(carShop));
    const int cars = static_cast<int>(data->tables.cars.size());
    EXPECT_EQ(static_cast<int>(carShop->scrollRect->Content()->GetObject().Children().size()), cars);
    EXPECT_FLOAT_EQ(carShop->scrollRect->Content()->SizeDelta().y, CarShopPanel::kRowPitch * static_cast<float>(cars));
    EXPECT_TRUE(Shown(Row(4).freeBtn));
    EXPECT_FALSE(Shown(Row(4).goldBtn));
    EXPECT_TRUE(Shown(Row(6).goldBtn));
    EXPECT_TRUE(Shown(Row(8).diamondBtn));
    EXPECT_TRUE(Shown(Row(10).lockBtn));
    EXPECT_EQ(Row(10).car->GetColor(), rt::Color::White()) << "reached: in colour";
    EXPECT_TRUE(Shown(Row(11).lockBtn));
    EXPECT_EQ(Row(11).car->GetColor(), rt::Color::Black()) << "not reached: a black shape";
    EXPECT_FALSE(Shown(Row(11).carBG));
    EXPECT_EQ(Row(3).nameText->GetText(), data->GetLanByKey(data->GetCarByID(3).name));
    EXPECT_EQ(Row(3).lvText->GetText(), "3");
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"CarShop:Open"});
}

// Reopening rebuilds the rows from the record as it stands.
TEST_F(CarShopTest, RebuildsItsRowsEachTimeItOpens) {
    Open(Yard({6, 1}));
    OpenShop();
    Tap(PointOf("BottomBar/CarShop"));  // under the shop: nothing
    carShop->BtnOnClickClose();
    world->RunFrames(30);
    ASSERT_FALSE(Shown(carShop));
    // Best car 6 sells cars 1 and 2 for gold and car 3 for diamonds; best car 7 moves the gold
    // range up to 3. A gold button on row 3 can therefore only come from rows built after this
    // change.
    Record().userData.carLv = 7;
    OpenShop();
    world->RunFrames(1);  // the old rows are gone at the end of the frame
    // Rows left over from the first opening would make this count larger than the car table.
    EXPECT_EQ(static_cast<int>(carShop->scrollRect->Content()->GetObject().Children().size()),
              static_cast<int>(data->tables.cars.size()));
    EXPECT_TRUE(Shown(Row(3).goldBtn)) << "carLv 7 sells car 3 for gold";
}

TEST_F(CarShopTest, AGoldPurchaseParksTheCarChargesAndRaisesThePrice) {
    data::UserData record = Yard({6, 1});
    record.carBuyInfoList.emplace_back(1, 4, 0);  // the fifth purchase doubles car 1's price
    Open(record);
    OpenShop();
    // Read before the purchase, since buying raises what this call returns: the fifth purchase
    // takes car 1 from 100 to 200, and the charge must be the old price.
    const Quorvane::BigAmount price = data->GetBuyCarGold(1);
    ASSERT_EQ(Row(1).goldText->GetText(), "100");
    const Quorvane::BigAmount before = Record().userData.gold;
    Press(Row(1).goldBtn);
    EXPECT_EQ(before - Record().userData.gold, price);
    // One car 1 was parked from the start and the purchase adds the second. The stored board below
    // counts three because it includes car 6.
    EXPECT_EQ(CarsParked(1), 2);
    EXPECT_EQ(Record().CarBuyInfoOf(1).goldCount, 5);
    EXPECT_EQ(Row(1).goldText->GetText(), "200");
    const data::UserData stored = Stored();
    EXPECT_EQ(CarsOnBoard(stored.carPortList), 3) << "saved at once";
    EXPECT_EQ(stored.gold, Record().userData.gold);
}

// Each tap pays for the car it parks: a double tap buys two cars and pays for both.
TEST_F(CarShopTest, TwoDiamondPurchasesCostTwentyThenTwentyFive) {
    data::UserData record = Yard({6, 1});
    record.diamond = 50;
    Open(record);
    // Index 2 is car 3, as ids start at 1. The prices are set once the yard has loaded its tables
    // and before the shop builds its rows, so the label already shows 20. Each purchase adds 5:
    // the two taps cost 20 + 25 = 45 of the 50 diamonds, and the next one would cost 30.
    data->tables.cars[2].diamondPrice = 20;
    data->tables.cars[2].accDiamondPrice = 5;
    OpenShop();
    ASSERT_EQ(Row(3).diamondText->GetText(), "20");
    DoubleTap(Row(3).diamondBtn);
    EXPECT_EQ(Record().userData.diamond, 5);
    EXPECT_EQ(CarsParked(3), 2);
    EXPECT_EQ(Record().CarBuyInfoOf(3).diamondCount, 2);
    EXPECT_EQ(Row(3).diamondText->GetText(), "30");
    EXPECT_EQ(Stored().diamond, 5);
    const std::vector<rt::ResourceEvent> events = ResourceEvents();
    // One event for each purchase, each with the price paid at that moment, so the second must say
    // 25 and not repeat 20.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].amount, 20);
    EXPECT_EQ(events[1].amount, 25);
    EXPECT_EQ(events[1].flow, rt::ResourceFlow::Sink);
    EXPECT_EQ(events[1].itemType, "BuyCar");
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"CarShop:Open", "CarShop:Diamond", "CarShop:Diamond"}));

    Press(Row(3).diamondBtn);  // 5 diamonds for a price of 30
    EXPECT_EQ(Record().userData.diamond, 5);
    EXPECT_EQ(CarsParked(3), 2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough diamonds"});
}

// One refused press: the board and balances before it, then the toast and whether the error sound
// follows. Where the board is full, the gold and diamond cases have plenty to spend, so the
// missing slot alone is the reason; the short cases leave slots free.
struct RefusalCase {
    std::string name;
    enum Button { Gold, Diamond, Free } button;
    bool fullBoard;
    long long gold;
    int diamonds;
    std::string toast;
    bool errorSound;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class CarShopRefusalTest : public CarShopTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CarShopRefusalTest, ChangesNothingAndSaysWhy) {
    const RefusalCase& refusal = GetParam();
    // Twelve cars fill the board. Both boards have 10 as their best car, so the rows offer the
    // same things in each case and only the free slots differ.
    data::UserData record = Yard(refusal.fullBoard ? std::vector<int>(12, 10) : std::vector<int>{10, 1});
    record.gold = refusal.gold;
    record.diamond = refusal.diamonds;
    Open(record);
    VideoReady();  // the free car's video; the gold-for-video allowance is used up
    // With this allowance left, a press without enough gold could bring up the gold-for-video
    // panel instead of the plain refusal expected here.
    Record().userData.nomoreGoldUseCount = data->baseConfig().nomoreGoldCount;
    panel->curFreeBuyCarTime = static_cast<float>(data->baseConfig().freeBuyCarTime) + 1;
    world->RunFrames(1);
    OpenShop();
    // Compared with the stored record after the press, so a refusal that wrote a changed board or
    // purchase count would show up.
    const data::UserData before = Stored();
    // Drops the sounds made by opening the shop, leaving only those of the press for the exact
    // comparison at the end.
    Heard().Clear();
    // With best car 10, row 4 holds the free offer, row 6 is the top of the gold range and row 7
    // is the first sold for diamonds.
    CarShopItem& row = refusal.button == RefusalCase::Free ? Row(4) : Row(refusal.button == RefusalCase::Gold ? 6 : 7);
    Press(refusal.button == RefusalCase::Gold ? row.goldBtn
          : refusal.button == RefusalCase::Diamond ? row.diamondBtn
                                                   : row.freeBtn);
    world->RunFrames(1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{refusal.toast});
    const data::UserData after = Stored();
    EXPECT_EQ(after.carPortList, before.carPortList);
    EXPECT_EQ(after.carBuyInfoList, before.carBuyInfoList);
    EXPECT_EQ(after.diamond, before.diamond);
    EXPECT_GE(after.gold, before.gold) << "only the parked cars' income may have come in";
    // Matters for the free car: a full board is refused before a video is asked for, so the player
    // never watches one for a car that cannot be parked.
    EXPECT_EQ(VideosAskedFor(), 0);
    EXPECT_FALSE(Shown(noMoreGold));
    // Order counts: the button's own sound comes first, then the error sound, which only the gold
    // refusals play.
    std::vector<std::string> sounds{std::string(AudioTypeFile(AudioTypes::MenuButtonDown))};
    if (refusal.errorSound) sounds.emplace_back(AudioTypeFile(AudioTypes::Error));
    EXPECT_EQ(Heard().Files(), sounds);
}

const std::string kNoSlot = "No free parking space. Merge or sell a car first!";

INSTANTIATE_TEST_SUITE_P(
    Refusals, CarShopRefusalTest,
    ::testing::Values(RefusalCase{"GoldWithoutASlot", RefusalCase::Gold, true, 100000000, 500, kNoSlot, true},
                      RefusalCase{"GoldShortAndNoOffer", RefusalCase::Gold, false, 0, 500, "Not enough gold", true},
                      RefusalCase{"DiamondsWithoutASlot", RefusalCase::Diamond, true, 0, 500, kNoSlot, false},
                      RefusalCase{"DiamondsShort", RefusalCase::Diamond, false, 0, 1, "Not enough diamonds", false},
                      RefusalCase{"FreeCarWithoutASlot", RefusalCase::Free, true, 0, 0, kNoSlot, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& test) { return test.param.name; });

// The free car changes no purchase counter, so the gold price stays; the
// offer's timer starts again.
TEST_F(CarShopTest, AFreeCarByVideoLeavesTheGoldPriceAndRestartsTheTimer) {
    Open(Yard({10, 1}));
    VideoReady();
    panel->curFreeBuyCarTime = static_cast<float>(data->baseConfig().freeBuyCarTime) + 1;
    world->RunFrames(1);
    OpenShop();
    // The label can be read while the free button stands in for the gold one; it is kept to
    // compare after the grant.
    const std::string price = Row(4).goldText->GetText();
    const Quorvane::BigAmount gold = Record().userData.gold;
    DoubleTap(Row(4).freeBtn);
    EXPECT_EQ(VideosAskedFor(), 1) << "one video for a double tap";
    FinishVideo(true);
    EXPECT_EQ(CarsParked(4), 1);
    EXPECT_EQ(Record().CarBuyInfoOf(4).goldCount, 0);
    EXPECT_EQ(Row(4).goldText->GetText(), price);
    EXPECT_GE(Record().userData.gold, gold) << "no gold spent; only the parked cars' income came in";
    EXPECT_TRUE(Shown(Row(4).goldBtn));
    EXPECT_FALSE(Shown(Row(4).freeBtn));
    EXPECT_FALSE(panel->hasFreeBuyCar);
    // The timer stood one past the limit, so a value below 1 shows that it was reset and has only
    // counted the few frames since.
    EXPECT_LT(panel->curFreeBuyCarTime, 1.0f) << "the timer starts again";
    EXPECT_EQ(CarsOnBoard(Stored().carPortList), 3) << "saved at once";
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"CarShop:Open", "CarShop:AdClick", "CarShop:AdEnd"}));
}

// Two ways to lose the reward, and in both the offer must survive: the timer is not used up unless
// a car is really granted.
TEST_F(CarShopTest, AFreeCarVideoThatDoesNotCompleteOrEndsTooLateGrantsNothing) {
    Open(Yard({10, 1}));
    VideoReady();
    panel->curFreeBuyCarTime = static_cast<float>(data->baseConfig().freeBuyCarTime) + 1;
    world->RunFrames(1);
    OpenShop();
    Press(Row(4).freeBtn);
    FinishVideo(false);
    EXPECT_EQ(CarsParked(4), 0);
    EXPECT_TRUE(Shown(Row(4).freeBtn)) << "the offer stands";

    // A video that ends once the shop was reopened reaches a row that is gone.
    VideoReady();
    // The row that asked for this video is destroyed when the shop reopens. The reward then
    // arrives with no row to receive it, so no car is parked and the free car stays due.
    Press(Row(4).freeBtn);
    carShop->BtnOnClickClose();
    world->RunFrames(30);
    OpenShop();
    world->RunFrames(1);
    FinishVideo(true);
    EXPECT_EQ(CarsParked(4), 0);
    EXPECT_TRUE(panel->FreeCarDue());
}

TEST_F(CarShopTest, TheFreeOfferComesWithTimeWhileAVideoIsReady) {
    Open(Yard({10, 1}));
    // Starts half a second short, and the 40 frames carry the timer over the limit. Time alone
    // makes the car due; the offer itself also waits for a video, which arrives last here.
    panel->curFreeBuyCarTime = static_cast<float>(data->baseConfig().freeBuyCarTime) - 0.5f;
    world->RunFrames(40);
    EXPECT_TRUE(panel->FreeCarDue());
    EXPECT_FALSE(panel->hasFreeBuyCar) << "no video to show";
    VideoReady();
    EXPECT_TRUE(panel->hasFreeBuyCar);
}

TEST_F(CarShopTest, ClosingReadsTheQuickBuysPriceAgain) {
    data::UserData record = Yard({5, 1});
    record.carBuyInfoList.emplace_back(1, 4, 0);
    Open(record);
    // Below best car 6 only car 1 sells for gold, so the quick buy and row 1 sell the same car and
    // share its purchase count. Without that, buying in the shop would not move the quick buy's
    // price.
    ASSERT_EQ(panel->randCarId, 1);
    ASSERT_EQ(panel->curCostGoldText->GetText(), "100");
    OpenShop();
    Press(Row(1).goldBtn);
    carShop->BtnOnClickClose();
    // Checked with no frame run after closing, so the price has to be read again within the close
    // call itself.
    EXPECT_EQ(panel->goldCost, data->GetBuyCarGold(1));
    EXPECT_EQ(panel->curCostGoldText->GetText(), "200");
}

}  // namespace
