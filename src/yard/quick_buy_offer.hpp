#pragma once
// Which car the yard's quick-buy button offers: car 1 until the player has
// reached car 6, then any car from 1 to four below the best car reached, so
// the cheap offer always leaves something to merge up to.

namespace rt {
class Random;
}

namespace yard {

/// A car id from 1 to max(1, carLv − 4), drawn from `random`.
int QuickBuyCarId(int carLv, rt::Random& random);

}  // namespace yard
