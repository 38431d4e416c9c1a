// Prices and income of the yard: exact gold, the designer's factors rounded
// exactly where the game rounds them.
#include "data/economy.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/config_tables.hpp"
#include "data/user_record.hpp"
#include "support/captured_errors.hpp"

namespace data {
namespace {

using Quorvane::BigAmount;

// Checks prices, payouts and the income rate on a small hand-built set of tables and an otherwise
// new record. The calculator is built once over both, and the tests then change the tables or the
// record and ask again, so it has to read their current values on every call. Price multipliers
// round halves to even, while amounts of gold round down. This helper turns digits too long for an
// integer literal into an amount; it dereferences the parse result unchecked, so the text must be
// a valid number.
BigAmount Amount(const char* digits) { return *BigAmount::Parse(digits); }

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        tables_.baseConfig.base_buy_price = 1;
        // With this factor the first car's 50 becomes a payout of 75, the number behind most rate
        // and payout tests below.
        tables_.baseConfig.base_profit = 1.5;
        AddCar(1, [](Car& car) {
            car.firstBuy = 100;
            car.manyBuyRate = 1.5;
            car.hangUp = 50;
            car.time = 5;
            car.diamondPrice = 10;
            car.accDiamondPrice = 5;
        });
        // The bonuses are percentages of the payout, all different, so a result shows which level
        // was used.
        for (auto [id, buff] : {std::pair{1, 110}, std::pair{2, 120}, std::pair{3, 150}}) {
            Level level;
            level.id = id;
            level.buff = buff;
            tables_.levels.push_back(level);
        }
        // Twelve parking places, each holding the id of a parked car, with 0 for an empty one.
        for (int pos = 0; pos < 12; ++pos) record_.carPortDic[pos] = 0;
    }

    // The returned reference points into the vector, so adding another car may leave it dangling.
    template <class Fill>
    Car& AddCar(int id, Fill fill) {
        Car& car = tables_.cars.emplace_back();
        car.id = id;
        fill(car);
        return car;
    }

    ConfigTables tables_;
    UserRecord record_;
    // Declared last because it is built from the two members above.
    Economy economy_{record_, tables_};
};

TEST_F(EconomyTest, GoldPriceGrowsInWholeMultiplesRoundedHalfToEven) {
    // 1, 1.5, 2.25 and 3.375 times the first price.
    const int expected[] = {100, 200, 200, 300};
    // The factor 1.5 is raised to the number of purchases and only then rounded: 1.5 and 2.25 both
    // become 2 and 3.375 becomes 3, so the price stands still between the second and third
    // purchase.
    for (int price : expected) {
        EXPECT_EQ(economy_.GetBuyCarGold(1), BigAmount(price)) << "after " << record_.CarBuyInfoOf(1).goldCount;
        record_.CarBuyInfoOf(1).goldCount += 1;
    }
}

TEST_F(EconomyTest, PriceLookupsCreateTheCountersOfANewCar) {
    ASSERT_FALSE(record_.carBuyInfoDic.Contains(1));
    economy_.GetBuyCarGold(1);
    // Asking for a price is not read-only: it adds the car's counters, both at zero, to the
    // record.
    EXPECT_EQ(*record_.carBuyInfoDic.Find(1), UserData::CarBuyInfo(1, 0, 0));
    economy_.GetBuyCarDiamond(9);  // beyond the table: priced as the last car
    EXPECT_TRUE(record_.carBuyInfoDic.Contains(9));
}

TEST_F(EconomyTest, GlobalPriceFactorRoundsHalfToEven) {
    struct Case {
        double basePrice;
        int multiple;
    };
    // The global factor is rounded before it multiplies the price, so 0.5 makes the car free and
    // 2.5 only doubles its price, while anything just above 2.5 triples it.
    for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{2.5000001, 3}, Case{3.5, 4}}) {
        tables_.baseConfig.base_buy_price = c.basePrice;
        EXPECT_EQ(economy_.GetBaseBuyCarGold(1), BigAmount(100 * c.multiple)) << c.basePrice;
        EXPECT_EQ(economy_.GetBuyCarGold(1), BigAmount(100 * c.multiple)) << c.basePrice;
    }
}

TEST_F(EconomyTest, BasePriceIgnoresPurchaseGrowth) {
    // Three purchases would raise the growing price to 300; the base price has to stay at 100.
    record_.CarBuyInfoOf(1).goldCount = 3;
    EXPECT_EQ(economy_.GetBaseBuyCarGold(1), BigAmount(100));
}

TEST_F(EconomyTest, HugePricesStayExactAndTheMultiplierSaturates) {
    tables_.cars[0].firstBuy = Amount("1000000000000000000000000000000000000000");
    record_.CarBuyInfoOf(1).goldCount = 1;
    // The growth of 1.5 rounds to 2 and multiplies an amount far beyond 64 bits without losing a
    // digit.
    EXPECT_EQ(economy_.GetBuyCarGold(1), Amount("2000000000000000000000000000000000000000"));

    tables_.cars[0].firstBuy = 3;
    tables_.cars[0].manyBuyRate = 10;
    record_.CarBuyInfoOf(1).goldCount = 20;  // 10^20 does not fit 32 bits
    // The multiplier stops at INT_MAX before it meets the price of 3; the expected product is
    // computed in 64 bits because it no longer fits in an int.
    EXPECT_EQ(economy_.GetBuyCarGold(1), BigAmount(3LL * INT_MAX));
}

TEST_F(EconomyTest, DiamondPriceGrowsByAFixedStepAndStopsAtTheLargestPrice) {
    struct Case {
        int diamondCount;
        int price;
    };
    // The first case is 10 + 3 × 5 = 25. In the second, 429496729 × 5 = 2147483645 still fits an
    // int and only adding 10 passes the limit; in the third the multiplication itself does.
    for (const Case& c : {Case{3, 25}, Case{429496729, INT_MAX}, Case{INT_MAX, INT_MAX}}) {
        record_.CarBuyInfoOf(1).diamondCount = c.diamondCount;
        EXPECT_EQ(economy_.GetBuyCarDiamond(1), c.price) << c.diamondCount;
    }
}

TEST_F(EconomyTest, PayoutAppliesTheProfitFactorExactlyAboveOneHundred) {
    struct Case {
        const char* hangUp;
        double profit;
        const char* payout;
    };
    // The pair 100 and 101 marks the border: up to 100 the factor applies in full, above it the
    // factor is first cut to whole hundredths.
    const Case cases[] = {
        {"50", 1.5, "75"},
        {"7", 0.5, "3"},       // rounded down
        {"100", 1.999, "199"},  // still the direct product: 199.9 rounded down
        {"1000", 1.234, "1230"},  // 1000 × 123 ÷ 100
        {"101", 1.999, "200"},   // 101 × 199 ÷ 100, where the product would give 201
        {"1000000000000000000000000000000000000000", 1.5, "1500000000000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        tables_.cars[0].hangUp = Amount(c.hangUp);
        tables_.baseConfig.base_profit = c.profit;
        EXPECT_EQ(economy_.GetHangUpGold(1), Amount(c.payout)) << c.hangUp << " × " << c.profit;
    }
}

TEST_F(EconomyTest, RateOfOneParkedCarWithSpeedX2AndTheLevelBeforesBonus) {
    record_.carPortDic[4] = 1;
    // Any end time other than 0 counts as an active doubling here; the rate is not given a clock
    // to compare it with.
    record_.userData.speedX2EndTime = 1;
    record_.userData.curLvId = 3;
    // 75 × 100 ÷ 500 = 15, doubled 30, × 120 ÷ 100.
    EXPECT_EQ(economy_.GetHangUpRate(), BigAmount(36));
}

TEST_F(EconomyTest, RateAtTheFirstLevelHasNoBonus) {
    record_.carPortDic[4] = 1;
    // There is no level before the first, and its own 110 must not be used either: 15 × 110 ÷ 100
    // would give 16.
    EXPECT_EQ(economy_.GetHangUpRate(), BigAmount(15));
}

TEST_F(EconomyTest, RateSumsWholeGoldPerSecondOfEachParkedCar) {
    AddCar(2, [](Car& car) {
        car.hangUp = 100;  // pays 150
        car.time = 0.29f;  // 29 hundredths as the table's float holds it; in double it would be 28
    });
    tables_.baseConfig.base_profit = 1.5;
    record_.carPortDic[0] = 2;
    record_.carPortDic[5] = 1;
    record_.carPortDic[7] = 2;
    record_.carPortDic[9] = -1;  // shown as empty by the board
    // Each of the two cars pays 150 × 100 ÷ 29 = 517.2, cut to 517 before the sum; the place
    // holding -1 adds nothing.
    EXPECT_EQ(economy_.GetHangUpRate(), BigAmount(517 + 15 + 517));
}

TEST_F(EconomyTest, ACarPayingTooOftenIsLeftOutOfTheRateAndLoggedOnce) {
    rt::testing::CapturedErrors errors;
    AddCar(2, [](Car& car) {
        car.hangUp = 50;
        // Less than one hundredth of a second, so a whole number of hundredths would be 0 and
        // could not serve as a divisor.
        car.time = 0.005f;
    });
    record_.carPortDic[0] = 2;
    record_.carPortDic[1] = 1;
    EXPECT_EQ(economy_.GetHangUpRate(), BigAmount(15));
    // The second call gives the same rate but must not log the car again.
    EXPECT_EQ(economy_.GetHangUpRate(), BigAmount(15));
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("Car 2"), std::string::npos);
}

TEST_F(EconomyTest, APayoutTakesTheCurrentLevelsBonus) {
    struct Case {
        int levelId;
        bool speedX2;
        int payout;
    };
    // A payout uses the current level's own bonus, unlike the rate. 75 × 110 ÷ 100 = 82.5 gives 82
    // and 75 × 150 ÷ 100 = 112.5 gives 112. Doubling comes before the cut: 150 × 150 ÷ 100 = 225,
    // where doubling 112 would give 224.
    for (const Case& c : {Case{1, false, 82}, Case{3, false, 112}, Case{3, true, 225}}) {
        record_.userData.curLvId = c.levelId;
        record_.userData.speedX2EndTime = c.speedX2 ? 1 : 0;
        EXPECT_EQ(economy_.GetPayoutGold(1), BigAmount(c.payout)) << c.levelId << (c.speedX2 ? " x2" : "");
    }
}

}  // namespace
}  // namespace data
