/*
 * Draws below an exclusive bound: carLv 6 gives 3, so car 1 or 2.
 */
#include "yard/quick_buy_offer.hpp"

#include <algorithm>

#include "platform/system/random.hpp"

namespace yard {

int QuickBuyCarId(int carLv, rt::Random& random) {
    const int upper = carLv > 5 ? carLv - 3 : 2;
    return std::max(1, random.Range(1, upper));
}

}  // namespace yard
