// Gas coming back over time: settled once per start for the time the game was
// closed, and unit by unit while it runs.
#include "data/gas_refill.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/table_records.hpp"
#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

// Drives the two refill functions with hand-picked clock values and checks the gas, the refill's
// end second, the progress toward the next unit and the reported events. One function settles the
// time the game was closed in a single step, the other adds up frame times. Both work on the
// record of the stored-record fixture and report through the same hook, which collects events for
// comparison. The event built here is the one expected whenever time adds gas; its amount is the
// number of units gained.
ResourceEvent GasEvent(float amount) { return {ResourceFlow::Source, "Gas", amount, "TimeAddGas", "TimeAddGas"}; }

class GasRefillTest : public StoredRecordTest {
protected:
    GasRefillTest() {
        // One unit takes 600 seconds and five are the maximum, so a refill from 2 lasts 3 × 600 =
        // 1800 seconds.
        base_.gasTime = 600;
        base_.gasMax = 5;
    }
    void SetUp() override { StartNewPlayer(); }

    Base base_;
    std::vector<ResourceEvent> events_;
    ResourceEventHook report_ = [this](const ResourceEvent& event) { events_.push_back(event); };
};

TEST_F(GasRefillTest, ReopeningSettlesTheRefillByItsEndSecond) {
    constexpr int kStart = kNow - 5000;
    struct Case {
        const char* story;
        int gasWhenClosed;
        int gasEndTime;
        int reopenedAfter;
        int gas;
        float gasAddTime;
        int gasEndTimeAfter;
        float reported;
    };
    // The end second decides how much is due. Back after 700 of 1800 seconds, 1100 remain, so two
    // units are still missing: gas is 3, and 1200 - 1100 = 100 seconds count toward the next. With
    // the clock an hour back, 5400 seconds remain and nine units would be missing, more than the
    // maximum, so the record is kept.
    const Case cases[] = {
        {"started at 2, back after 700 s", 2, kStart + 1800, 700, 3, 100, kStart + 1800, 1},
        {"started at 2, back just when full", 2, kStart + 1800, 1800, 5, 0, 0, 3},
        {"started at 2, back long after", 2, kStart + 1800, 4000, 5, 0, 0, 3},
        {"started at 4, raced down to 3, back after 10 s", 3, kStart + 600, 10, 4, 10, kStart + 600, 1},
        {"started at 4, back after 10 s: nothing is due", 4, kStart + 600, 10, 4, 10, kStart + 600, 0},
        // The schedule never takes away gas the player holds, nor the progress toward the next unit.
        {"started at 2, bought up to 4, back after 700 s", 4, kStart + 1800, 700, 4, 333, kStart + 1800, 0},
        {"started at 2, the clock set back an hour", 2, kStart + 1800, -3600, 2, 333, kStart + 1800, 0},
        {"started at 2, the clock set back a year", 2, kStart + 1800, -31536000, 2, 333, kStart + 1800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        events_.clear();
        UserData& user = record_.userData;
        user.gas = c.gasWhenClosed;
        user.gasEndTime = c.gasEndTime;
        // A marker that no case computes; finding 333 afterwards proves the progress was left
        // alone.
        user.gasAddTime = 333;
        DealGasTime(record_, base_, kStart + c.reopenedAfter, report_);
        EXPECT_EQ(user.gas, c.gas);
        EXPECT_EQ(user.gasAddTime, c.gasAddTime);
        EXPECT_EQ(user.gasEndTime, c.gasEndTimeAfter);
        EXPECT_EQ(events_, c.reported == 0 ? std::vector<ResourceEvent>{} : std::vector{GasEvent(c.reported)});
    }
}

TEST_F(GasRefillTest, FullGasStopsTheRefillAndNoRefillChangesNothing) {
    UserData& user = record_.userData;
    user.gas = 7;  // bought above the maximum
    user.gasEndTime = kNow + 100;
    user.gasAddTime = 50;
    DealGasTime(record_, base_, kNow, report_);
    // Gas above the maximum is kept, but the refill and its progress are cleared.
    EXPECT_EQ(user.gasEndTime, 0);
    EXPECT_EQ(user.gasAddTime, 0);
    EXPECT_EQ(user.gas, 7);

    // The end second is 0 by now, which means no refill is running, so even a low gas level gains
    // nothing here.
    user.gas = 1;
    DealGasTime(record_, base_, kNow, report_);
    EXPECT_EQ(user.gas, 1);
    EXPECT_TRUE(events_.empty());
}

TEST_F(GasRefillTest, ATableWithoutARefillTimeFillsAtOnce) {
    // The time per unit is a divisor in the schedule, so 0 needs its own path: the four missing
    // units come at once, in one event.
    base_.gasTime = 0;
    record_.userData.gas = 1;
    record_.userData.gasEndTime = kNow + 1200;
    DealGasTime(record_, base_, kNow, report_);
    EXPECT_EQ(record_.userData.gas, 5);
    EXPECT_EQ(events_, std::vector<ResourceEvent>{GasEvent(4)});
}

TEST_F(GasRefillTest, EachFrameCountsTowardTheNextUnit) {
    UserData& user = record_.userData;
    user.gas = 3;
    UpdateGasRefill(record_, base_, 0.5f, kNow, report_);
    // Two units are missing, so the end lies 2 × 600 seconds after the frame that started the
    // refill.
    EXPECT_EQ(user.gasEndTime, kNow + 1200);
    EXPECT_EQ(StoredRecord()->gasEndTime, kNow + 1200);  // the schedule is saved as it starts

    // These 599 frames and the first half second make 599.5, just short of a unit.
    for (int second = 1; second < 600; ++second) UpdateGasRefill(record_, base_, 1.0f, kNow + second, report_);
    EXPECT_EQ(user.gas, 3);
    EXPECT_TRUE(events_.empty());

    UpdateGasRefill(record_, base_, 0.75f, kNow + 600, report_);
    EXPECT_EQ(user.gas, 4);
    // 599.5 + 0.75 = 600.25: the quarter second beyond the unit carries over to the next one.
    EXPECT_FLOAT_EQ(user.gasAddTime, 0.25f);
    // Gaining a unit does not move the end second, which was fixed when the refill started.
    EXPECT_EQ(user.gasEndTime, kNow + 1200);
    EXPECT_EQ(events_, std::vector<ResourceEvent>{GasEvent(1)});
    EXPECT_EQ(StoredRecord()->gas, 4);
}

TEST_F(GasRefillTest, ARefillStartedAtTheEndOfTheClockEndsAtItsLastSecond) {
    record_.userData.gas = 0;
    UpdateGasRefill(record_, base_, 0.5f, INT_MAX - 10, report_);
    // Five missing units need 3000 seconds but only 10 are left in an int, so the sum is capped
    // instead of overflowing.
    EXPECT_EQ(record_.userData.gasEndTime, INT_MAX);
}

TEST_F(GasRefillTest, FramesAtFullGasClearTheEndSecond) {
    record_.userData.gas = 5;
    record_.userData.gasEndTime = kNow + 600;
    UpdateGasRefill(record_, base_, 1.0f, kNow, report_);
    // An end second left over at full gas is removed by the next frame, and no gas is added.
    EXPECT_EQ(record_.userData.gasEndTime, 0);
    EXPECT_EQ(record_.userData.gas, 5);
}

}  // namespace
}  // namespace data::testing
