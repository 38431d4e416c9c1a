// The record's per-frame work: the periodic save beside the gas refill.
#include "data/user_record_update.hpp"

#include <gtest/gtest.h>

#include "data/table_records.hpp"
#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

// Starts each test with gas at its maximum of 5 and an offlineTime of 100, an old value that shows
// at once whether a save has stamped it.
class UserRecordUpdateTest : public StoredRecordTest {
protected:
    void SetUp() override {
        StartNewPlayer();
        base_.gasMax = 5;
        base_.gasTime = 600;
        record_.userData.gas = 5;
        record_.userData.offlineTime = 100;
    }
    void Frame(float seconds, int nowSecond) { UpdateUserRecord(record_, base_, seconds, nowSecond, {}); }

    Base base_;
};

// The frames add up to 20, then 30, then 42.5 seconds. The save takes 30 off the running time and
// does not clear it, so 12.5 seconds count towards the next one.
TEST_F(UserRecordUpdateTest, SavesWithAnOfflineStampOnceMoreThanThirtySecondsHavePassed) {
    Frame(20, kNow + 20);
    Frame(10, kNow + 30);
    EXPECT_EQ(record_.userData.offlineTime, 100);  // exactly 30 s is not yet more than 30

    Frame(12.5f, kNow + 42);
    EXPECT_EQ(record_.userData.offlineTime, kNow + 42);
    EXPECT_EQ(StoredRecord()->offlineTime, kNow + 42);
    EXPECT_FLOAT_EQ(record_.curTime, 12.5f);
}

// 599.5 plus 0.5 seconds reaches the gasTime of 600 exactly, which is enough for one more gas.
TEST_F(UserRecordUpdateTest, RefillsGasInTheSameFrame) {
    record_.userData.gas = 4;
    record_.userData.gasAddTime = 599.5f;
    record_.userData.gasEndTime = kNow + 1;
    Frame(0.5f, kNow);
    EXPECT_EQ(record_.userData.gas, 5);
}

// The time left is what stays the same: 1800 seconds for gas and 300 for the booster, now counted
// from the earlier clock.
TEST_F(UserRecordUpdateTest, AClockSetBackDuringPlayMovesTheRunningTimersBackWithIt) {
    UserData& user = record_.userData;
    user.gas = 2;
    user.gasEndTime = kNow + 1800;
    user.speedX2EndTime = kNow + 300;
    Frame(0.5f, kNow);
    Frame(0.5f, kNow - 3600);
    EXPECT_EQ(user.gasEndTime, kNow - 3600 + 1800);
    EXPECT_EQ(user.speedX2EndTime, kNow - 3600 + 300);
    EXPECT_EQ(user.gas, 2);
    Frame(0.5f, kNow - 3599);
    EXPECT_EQ(user.speedX2EndTime, kNow - 3600 + 300) << "moved once, for the one jump";
}

// The end second itself no longer counts as boosted: the timer is cleared to 0 when the clock
// equals it.
TEST_F(UserRecordUpdateTest, TheBoosterEndsAtItsEndSecond) {
    record_.userData.speedX2EndTime = kNow + 2;
    Frame(1, kNow + 1);
    EXPECT_EQ(record_.userData.speedX2EndTime, kNow + 2);
    Frame(1, kNow + 2);
    EXPECT_EQ(record_.userData.speedX2EndTime, 0);
}

}  // namespace
}  // namespace data::testing
