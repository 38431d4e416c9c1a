// The quick-buy button's offer: car 1 until car 6 is reached, then cars 1 to carLv − 4.
#include <gtest/gtest.h>

#include <set>

#include "platform/system/random.hpp"
#include "yard/quick_buy_offer.hpp"

namespace {

// Collects the distinct cars of 400 draws. The fixed seed makes each run repeat, and comparing
// whole sets catches both a car that should not be offered and one that never comes up.
std::set<int> OffersOf(int carLv) {
    rt::Random random;
    random.Seed(11);
    std::set<int> offers;
    for (int draw = 0; draw < 400; ++draw) offers.insert(yard::QuickBuyCarId(carLv, random));
    return offers;
}

TEST(QuickBuyOfferTest, OffersCarOneUntilCarSixIsReached) {
    for (int carLv : {1, 5}) EXPECT_EQ(OffersOf(carLv), std::set<int>{1}) << "carLv " << carLv;
}

TEST(QuickBuyOfferTest, OffersEveryCarUpToFourBelowTheBestReached) {
    EXPECT_EQ(OffersOf(9), (std::set<int>{1, 2, 3, 4, 5}));
    // Level 6 is the first past the single offer: 6 − 4 = 2.
    EXPECT_EQ(OffersOf(6), (std::set<int>{1, 2}));
}

}  // namespace
