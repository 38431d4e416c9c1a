// The yard's buttons: quick buy with its refusals, the racing car's arrows,
// and the start button that spends gas and starts the level's race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/car_user_data_manager.hpp"
#include "platform/ui/button.hpp"
#include "race/game_manager.hpp"
#include "yard_fixture.hpp"

namespace {

using yard_test::Yard;
using yard_test::YardTest;

// Taps the yard's buttons at their centres, so a press travels through touch input as a player's
// would, then reads the outcome from the record, the stored board, the toasts and the analytics
// events. Open clears the events once the yard is up, so those a test sees come from its own
// press. The last test presses nothing, because opening the yard with a new player's record
// already starts the race.
class YardButtonsTest : public YardTest {
protected:
    void Press(const char* path) { Tap(PointOf(path)); }
    int CarsOnBoard() {
        int cars = 0;
        // A slot with id 0 is listed but empty. Counting cars leaves open which slot the purchase
        // picks.
        for (const auto& [pos, carId] : Record().carPortDic) cars += carId != 0 ? 1 : 0;
        return cars;
    }
};

TEST_F(YardButtonsTest, QuickBuyParksTheOfferedCarAndCharges) {
    Open(Yard({3}));
    const int offered = panel->randCarId;
    // Stops the test here if another car is offered, since the price and buy count below are those
    // of car 1.
    ASSERT_EQ(offered, 1) << "car 1 while the best car is below 6";
    // Price and gold are both read before the press, which spends the gold and leaves the buy
    // count at 1.
    const Quorvane::BigAmount price = data->GetBuyCarGold(1);
    const Quorvane::BigAmount before = Record().userData.gold;
    Press("BottomBar/FastBuy");
    EXPECT_EQ(CarsOnBoard(), 2);
    EXPECT_EQ(before - Record().userData.gold, price);
    EXPECT_EQ(Record().CarBuyInfoOf(1).goldCount, 1);
    // The stored list keeps all twelve slots, empty ones included, so the cars have to be counted
    // separately.
    EXPECT_EQ(StoredBoard().size(), 12u);
    int stored = 0;
    for (const auto& slot : StoredBoard()) stored += slot.carId != 0 ? 1 : 0;
    EXPECT_EQ(stored, 2) << "saved at once";
}

struct RefusalCase {
    std::string name;
    int cars;
    long long gold;
    std::string toast;
};

class QuickBuyRefusalTest : public YardButtonsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(QuickBuyRefusalTest, ChangesNothingAndSaysWhy) {
    // Fills that many slots with car 3. Twelve leaves no slot free.
    data::UserData record = Yard(std::vector<int>(static_cast<std::size_t>(GetParam().cars), 3));
    record.gold = GetParam().gold;
    Open(record);
    Press("BottomBar/FastBuy");
    EXPECT_EQ(CarsOnBoard(), GetParam().cars);
    EXPECT_EQ(Record().userData.gold, GetParam().gold);
    EXPECT_EQ(Toasts(), std::vector<std::string>{GetParam().toast});
    // 100 frames are about 1.67 s, just past the toast's 1.5 s.
    world->RunFrames(100);
    EXPECT_TRUE(Toasts().empty()) << "gone after a second and a half";
}

// Each row sets up one reason to refuse: 20 gold with slots still free, or a full board with
// 100000 gold.
INSTANTIATE_TEST_SUITE_P(Refusals, QuickBuyRefusalTest,
                         ::testing::Values(RefusalCase{"NoGold", 1, 20, "Not enough gold"},
                                           RefusalCase{"NoSlot", 12, 100000,
                                                       "No free parking space. Merge or sell a car first!"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& test) { return test.param.name; });

TEST_F(YardButtonsTest, TheArrowsGoRoundTheUnlockedCars) {
    data::UserData record = Yard({7});
    // Starting at the first car makes the first press wrap round: left from 1 gives 7, then right
    // gives 1 and 2.
    record.curSelectCar = 1;
    Open(record);
    Press("Platform/Left");
    EXPECT_EQ(Record().userData.curSelectCar, 7);
    Press("Platform/Right");
    EXPECT_EQ(Record().userData.curSelectCar, 1);
    Press("Platform/Right");
    EXPECT_EQ(Record().userData.curSelectCar, 2);
}

TEST_F(YardButtonsTest, StartSpendsGasAndStartsTheLevelsRace) {
    data::UserData record = Yard({3});
    record.curLvId = 4;
    // Differs from the car 3 on the board, so the id 2 expected below can only come from the
    // selection.
    record.curSelectCar = 2;
    Open(record);
    Press("Platform/Start");
    EXPECT_EQ(Record().userData.gas, 5 - data->baseConfig().useGas);
    const CarUserDataManager& profile = *CarUserDataManager::Instance();
    EXPECT_EQ(profile.SelectedLevelId(), 4);
    EXPECT_EQ(profile.SelectedCarId(), 2);
    EXPECT_FALSE(panel->GetObject().ActiveSelf()) << "the yard hides for the race";
    // The whole list is compared, so a second gas event would fail as well.
    EXPECT_EQ(ResourceEvents(), (std::vector<rt::ResourceEvent>{
                                    {rt::ResourceFlow::Sink, "Gas", 1.0f, "Level", "Level"}}));
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"RaceStart", "UseCar2:Start"}));
    EXPECT_TRUE(world->RunUntil([] { return GameManager::Instance()->IsStarted(); }, 600)) << "the countdown ends";
}

TEST_F(YardButtonsTest, StartWithoutGasIsRefused) {
    data::UserData record = Yard({3});
    record.gas = 0;
    Open(record);
    Press("Platform/Start");
    EXPECT_EQ(Record().userData.gas, 0);
    EXPECT_TRUE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Out of gas! Wait for a refill or swap diamonds for gas."});
    // The refusal has to come before anything is reported, so no RaceStart is sent.
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(YardButtonsTest, ANewPlayerRacesTheFirstLevelBeforeSeeingTheYard) {
    data::UserData record = Yard({0, 1});
    record.curLvId = 1;
    // With the guide at step 0 the race begins during Open, so the yard is already hidden and the
    // gas spent at the first check.
    record.guideStep = 0;
    Open(record);
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(Record().userData.gas, 5 - data->baseConfig().useGas);
    EXPECT_EQ(CarUserDataManager::Instance()->SelectedLevelId(), 1);
}

}  // namespace
