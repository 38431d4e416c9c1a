/*
 * Sorts a car id into gold, free, diamond or lock from carLv and the free flag alone, testing the
 * ranges from the lowest ids up.
 */
#include "yard/car_shop_offer.hpp"

#include <algorithm>

namespace yard {
namespace {

constexpr int kDiamondRows = 2;

CarShopButton ButtonOf(int carId, int carLv, bool hasFreeBuyCar) {
    const int lastGold = LastGoldCarId(carLv);
    if (carId <= lastGold) return hasFreeBuyCar && carId == FreeCarId(carLv) ? CarShopButton::Free : CarShopButton::Gold;
    // At carLv 10 cars 7 and 8 cost diamonds and 9 is locked; at carLv 2 only car 2 does, as car 3
    // fails the second test.
    if (carId <= lastGold + kDiamondRows && carId <= carLv) return CarShopButton::Diamond;
    return CarShopButton::Lock;
}

}  // namespace

int LastGoldCarId(int carLv) { return carLv >= 6 ? carLv - 4 : 1; }

int FreeCarId(int carLv) { return std::max(1, LastGoldCarId(carLv) - 2); }

CarShopOffer CarShopOfferOf(int carId, int carLv, bool hasFreeBuyCar) {
    return {.button = ButtonOf(carId, carLv, hasFreeBuyCar), .reached = carId <= carLv};
}

}  // namespace yard
