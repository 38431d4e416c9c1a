// The record's per-frame work: the periodic save beside the gas refill.
#include "data/user_record_update.hpp"

#include <gtest/gtest.h>

#include "data/table_records.hpp"
#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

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

TEST_F(UserRecordUpdateTest, SavesWithAnOfflineStampOnceMoreThanThirtySecondsHavePassed) {
    Frame(20, kNow + 20);
    Frame(10, kNow + 30);
    EXPECT_EQ(record_.userData.offlineTime, 100);  // exactly 30 s is not yet more than 30

    Frame(12.5f, kNow + 42);
    EXPECT_EQ(record_.userData.offlineTime, kNow + 42);
    EXPECT_EQ(StoredRecord()->offlineTime, kNow + 42);
    EXPECT_FLOAT_EQ(record_.curTime, 12.5f);
}

TEST_F(UserRecordUpdateTest, RefillsGasInTheSameFrame) {
    record_.userData.gas = 4;
    record_.userData.gasAddTime = 599.5f;
    record_.userData.gasEndTime = kNow + 1;
    Frame(0.5f, kNow);
    EXPECT_EQ(record_.userData.gas, 5);
}

}  // namespace
}  // namespace data::testing
