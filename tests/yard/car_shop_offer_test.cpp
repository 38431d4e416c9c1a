// What each row of the car shop offers, by the best car reached: gold for the
// cars up to four below it (car 1 alone before car 6), diamonds for the two
// above those once reached, a lock for the rest, and the free car for a video
// two below the top of the gold range.
#include <gtest/gtest.h>

#include <string>

#include "yard/car_shop_offer.hpp"

namespace {

using yard::CarShopButton;

struct RowsCase {
    std::string name;
    int carLv;
    bool hasFreeBuyCar;
    /// One letter per car from 1: G gold, F free, D diamonds, L lock.
    std::string buttons;
};

char Letter(CarShopButton button) {
    switch (button) {
        case CarShopButton::Gold: return 'G';
        case CarShopButton::Free: return 'F';
        case CarShopButton::Diamond: return 'D';
        case CarShopButton::Lock: return 'L';
    }
    return '?';
}

class CarShopRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CarShopRowsTest, OfferEachCarAsItsRangeSays) {
    const RowsCase& rows = GetParam();
    std::string buttons;
    for (int carId = 1; carId <= static_cast<int>(rows.buttons.size()); ++carId) {
        const yard::CarShopOffer offer = yard::CarShopOfferOf(carId, rows.carLv, rows.hasFreeBuyCar);
        buttons += Letter(offer.button);
        EXPECT_EQ(offer.reached, carId <= rows.carLv) << "car " << carId << ": in colour once reached";
    }
    EXPECT_EQ(buttons, rows.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    ByBestCar, CarShopRowsTest,
    ::testing::Values(RowsCase{"FourGoldForCarOneAndDiamondsForTwoAndThree", 4, false, "GDDLLL"},
                      RowsCase{"FourTheFreeOfferIsCarOne", 4, true, "FDDLLL"},
                      RowsCase{"SixGoldUpToTwo", 6, false, "GGDDLLL"},
                      RowsCase{"SixTheFreeOfferIsCarOne", 6, true, "FGDDLLL"},
                      RowsCase{"TenGoldUpToSixDiamondsForSevenAndEight", 10, false, "GGGGGGDDLLLL"},
                      RowsCase{"TenTheFreeOfferIsCarFour", 10, true, "GGGFGGDDLLLL"},
                      // Before car 3 is reached, its diamond row is still locked.
                      RowsCase{"TwoOnlyTheReachedDiamondRow", 2, false, "GDLL"}),
    [](const ::testing::TestParamInfo<RowsCase>& test) { return test.param.name; });

}  // namespace
