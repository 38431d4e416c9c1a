#pragma once
// What the car shop's row of one car offers, from the best car reached (carLv):
// the cars up to four levels below it for gold (car 1 alone until car 6 is
// reached), the two above those for diamonds once reached, and the rest
// locked. While the yard's free-car offer holds, the gold row two below the
// top of the gold range offers its car for a video instead.

namespace yard {

enum class CarShopButton { Gold, Free, Diamond, Lock };

struct CarShopOffer {
    CarShopButton button = CarShopButton::Lock;
    /// Reached cars show in colour with their backdrop, the others as a black shape.
    bool reached = false;
};

/// The last car id sold for gold: carLv − 4 from car 6 on, else 1.
int LastGoldCarId(int carLv);
/// The car the free offer goes to: max(1, LastGoldCarId − 2).
int FreeCarId(int carLv);
CarShopOffer CarShopOfferOf(int carId, int carLv, bool hasFreeBuyCar);

}  // namespace yard
