// The gold-for-video offer of a purchase the player cannot afford: the
// shortfall or three tenths of the price, whichever is more, while the day's
// allowance lasts and a video is ready.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/table_records.hpp"
#include "data/user_data.hpp"
#include "yard/gold_for_video.hpp"

namespace {

using Quorvane::BigAmount;

struct OfferCase {
    std::string name;
    long long gold;
    long long price;
    int usedToday;
    bool videoReady;
    std::optional<long long> offer;
};

class GoldForVideoTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(GoldForVideoTest, OffersTheDesignedAmountOnlyWhenItApplies) {
    const OfferCase& offerCase = GetParam();
    data::UserData record;
    record.gold = offerCase.gold;
    record.nomoreGoldUseCount = offerCase.usedToday;
    data::Base base;
    base.nomoreGoldCount = 5;
    const std::optional<BigAmount> offer =
        yard::GoldForVideoOffer(record, base, offerCase.price, offerCase.videoReady);
    ASSERT_EQ(offer.has_value(), offerCase.offer.has_value());
    if (offer) {
        EXPECT_EQ(*offer, BigAmount(*offerCase.offer));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, GoldForVideoTest,
    ::testing::Values(OfferCase{"TheShortfall", 70, 100, 0, true, 30},
                      OfferCase{"ThreeTenthsWhenLessIsMissing", 95, 100, 0, true, 30},
                      OfferCase{"TheWholePriceWithNoGold", 0, 4580, 0, true, 4580},
                      // 3 × 7 ÷ 10 in whole gold is 2, more than the 1 missing.
                      OfferCase{"ThreeTenthsRoundedDown", 6, 7, 0, true, 2},
                      OfferCase{"TheLastOfTheDay", 0, 100, 4, true, 100},
                      OfferCase{"NoneOnceTheDayIsUsedUp", 0, 100, 5, true, std::nullopt},
                      OfferCase{"NoneWithoutAVideo", 0, 100, 0, false, std::nullopt},
                      OfferCase{"NoneForAnAffordablePurchase", 100, 100, 0, true, std::nullopt}),
    [](const ::testing::TestParamInfo<OfferCase>& test) { return test.param.name; });

}  // namespace
