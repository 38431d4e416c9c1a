// Gold earned while the game was closed, whatever the clock did meanwhile.
#include "data/offline_earnings.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "data/table_records.hpp"
#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

using Quorvane::BigAmount;

// Checks the gold paid for time away, computed from the stamp in the player's record, a rate per
// second and the current second. The fixture sets a least paid absence of 300 seconds and a cap of
// 7,200. Each test sets the stamp, asks for the payout at a chosen second, and checks both the
// amount and where the stamp ends up. The stamp is what prevents a second payment, so it must move
// exactly when an absence is settled.
class OfflineEarningsTest : public StoredRecordTest {
protected:
    void SetUp() override {
        StartNewPlayer();
        // Steps 0 to 2 pay nothing, so the fixture starts at the first step that does.
        record_.userData.guideStep = 3;
        base_.offlineTimeMin = 300;
        base_.offlineTimeMax = 7200;
    }
    std::optional<BigAmount> Take(int nowSecond, BigAmount rate = 12) {
        return TakeOfflineEarnings(record_, base_, rate, nowSecond);
    }

    Base base_;
};

TEST_F(OfflineEarningsTest, AnAbsencePaysItsSecondsAtTheRateUpToTheCap) {
    struct Case {
        const char* story;
        int secondsAway;
        long long rate;
        std::optional<long long> gold;
    };
    // At 12 per second, 300 seconds pay 3,600, and longer absences stop at 7,200 × 12 = 86,400. A
    // rate of 0 still settles the absence with a payout of 0, which differs from no payout at all.
    const Case cases[] = {
        {"just under the least paid absence", 299, 12, std::nullopt},
        {"the least paid absence", 300, 12, 3600},
        {"an hour", 3600, 12, 43200},
        {"ten hours, paid for two", 36000, 12, 86400},
        {"a year, paid for two hours", 365 * 86400, 12, 86400},
        {"the rate doubled by a booster", 3600, 24, 86400},
        {"an empty yard", 3600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        record_.userData.offlineTime = kNow - c.secondsAway;
        const std::optional<BigAmount> gold = Take(kNow, c.rate);
        ASSERT_EQ(gold.has_value(), c.gold.has_value());
        if (!c.gold) continue;
        EXPECT_EQ(*gold, BigAmount(*c.gold));
        EXPECT_EQ(record_.userData.offlineTime, kNow) << "paid: stamped again with now";
        // The new stamp must reach the saved record too, or a restart would pay the same absence
        // again.
        EXPECT_EQ(StoredRecord()->offlineTime, kNow);
    }
}

TEST_F(OfflineEarningsTest, AShortAbsenceKeepsTheStampSoALaterReturnPaysAllOfIt) {
    record_.userData.offlineTime = kNow - 200;
    EXPECT_FALSE(Take(kNow));
    EXPECT_EQ(record_.userData.offlineTime, kNow - 200);
    // The stamp still lies 200 seconds before kNow, so this return measures 400 seconds and pays
    // 4,800.
    EXPECT_EQ(Take(kNow + 200), BigAmount(400 * 12));
}

TEST_F(OfflineEarningsTest, TheSameAbsencePaysOnce) {
    record_.userData.offlineTime = kNow - 3600;
    EXPECT_EQ(Take(kNow), BigAmount(43200));
    EXPECT_FALSE(Take(kNow)) << "a second check at once";
    // Measured from the payout at kNow this is 299 seconds, one short of the minimum, and the
    // stamp stays put. The next line therefore counts the full 600.
    EXPECT_FALSE(Take(kNow + 299)) << "nor a return right after";
    EXPECT_EQ(Take(kNow + 600), BigAmount(600 * 12)) << "a new absence is measured from the payout";
}

TEST_F(OfflineEarningsTest, AStampInTheFuturePaysNothingAndTheNextAbsencePaysOnce) {
    for (const int ahead : {1, 3600, 365 * 86400}) {
        SCOPED_TRACE(ahead);
        record_.userData.offlineTime = kNow + ahead;
        EXPECT_FALSE(Take(kNow)) << "never a negative payout";
        EXPECT_EQ(record_.userData.offlineTime, kNow) << "the stamp comes to now";
        EXPECT_EQ(StoredRecord()->offlineTime, kNow);
        // The hour counts from the corrected stamp. Had the stamp stayed in the future, this
        // absence would have come out shorter or negative.
        EXPECT_EQ(Take(kNow + 3600), BigAmount(43200));
        EXPECT_FALSE(Take(kNow + 3600));
        record_.userData.offlineTime = 0;
    }
}

TEST_F(OfflineEarningsTest, NothingIsPaidWithoutAStampOrBeforeTheYardTutorialIsDone) {
    // A stamp of 0 means that no absence was recorded, not one reaching back to second zero.
    record_.userData.offlineTime = 0;
    EXPECT_FALSE(Take(kNow));
    for (const int step : {0, 1, 2}) {
        record_.userData.guideStep = step;
        record_.userData.offlineTime = kNow - 3600;
        EXPECT_FALSE(Take(kNow)) << step;
        EXPECT_EQ(record_.userData.offlineTime, kNow - 3600) << "the absence still counts once the tutorial is done";
    }
}

}  // namespace
}  // namespace data::testing
