// The record's completion once the tables are loaded.
#include "data/record_completion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/config_tables.hpp"
#include "data/speed_x2.hpp"
#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

// Tables and expected events are held here, while the record and its stored copy come from the
// base fixture. Completion both changes the record and saves it, so tests can check either side.
class RecordCompletionTest : public StoredRecordTest {
protected:
    RecordCompletionTest() {
        // Without this entry the first car would count as unknown, leave the board for the waiting
        // list and log an error.
        tables_.cars.emplace_back().id = 1;  // the new player's first car
        // Larger than a 64-bit integer can hold, so the starting gold has to pass through as a big
        // number.
        base_.initGold = *Quorvane::BigAmount::Parse("500000000000000000000");
        base_.initDiamond = 20;
        base_.gasMax = 5;
        base_.gasTime = 600;
        base_.initRandCount = 4;
        base_.adAddRandCount = 2;
    }
    // Runs after the constructor and before each test body, so every test starts from a new
    // player's record and changes it from there.
    void SetUp() override { StartNewPlayer(); }
    // The day is fixed to kToday; a test that needs another day calls CompleteAfterTablesLoaded
    // itself.
    void Complete(int nowSecond = kNow) { CompleteAfterTablesLoaded(record_, tables_, nowSecond, kToday, report_); }

    ConfigTables tables_;
    // Refers into tables_, so it must be declared after it, and a change made through it is what
    // the next completion reads.
    Base& base_ = tables_.baseConfig;
    std::vector<ResourceEvent> events_;
    ResourceEventHook report_ = [this](const ResourceEvent& event) { events_.push_back(event); };
};

TEST_F(RecordCompletionTest, ANewPlayerGetsTheStartingBalancesAndTodaysSpins) {
    Complete();
    const UserData& user = record_.userData;
    EXPECT_EQ(user.gold, base_.initGold);
    EXPECT_EQ(user.diamond, 20);
    EXPECT_EQ(user.gas, 5);
    EXPECT_EQ(user.randDay, kToday);
    EXPECT_EQ(user.randCount, 4);
    EXPECT_EQ(user.addRandCount, 2);
    // Gold is granted without an event; only diamonds and gas are reported.
    EXPECT_EQ(events_, (std::vector<ResourceEvent>{{ResourceFlow::Source, "Diamond", 20, "Init", "Init"},
                                                   {ResourceFlow::Source, "Gas", 5, "Init", "Init"}}));
    // The stored copy equals the record in memory, so completion saved after its last change.
    EXPECT_EQ(StoredRecord(), user);
}

TEST_F(RecordCompletionTest, AReturningPlayerKeepsBalancesAndTodaysSpinsAndGetsTheOfflineGas) {
    UserData& user = record_.userData;
    user.gold = 0;
    user.diamond = 0;
    user.gas = 2;
    // From 2 to 5 gas takes 3 * 600 = 1800 s. The refill began 1000 s ago, so one full 600 s step
    // is done and gas becomes 3, with 400 s already counting towards the next.
    user.gasEndTime = kNow - 1000 + 1800;
    user.randDay = kToday;
    user.randCount = 1;
    user.addRandCount = 0;
    Complete();
    // A balance of 0 is a real one and must not be mistaken for a new player's.
    EXPECT_EQ(user.gold, Quorvane::BigAmount(0));
    EXPECT_EQ(user.diamond, 0);
    EXPECT_EQ(user.gas, 3);  // 1000 s into the refill
    EXPECT_EQ(user.randCount, 1);
    EXPECT_EQ(user.addRandCount, 0);
    // The event carries the amount gained, 1, not the new balance of 3.
    EXPECT_EQ(events_, (std::vector<ResourceEvent>{{ResourceFlow::Source, "Gas", 1, "TimeAddGas", "TimeAddGas"}}));
    EXPECT_EQ(StoredRecord()->gas, 3);
}

// Gold and gas differ here: a negative gold such as -7 is replaced by the starting balance, but a
// gas of -2 is kept because only -1 marks a missing value.
TEST_F(RecordCompletionTest, OnlyTheMinusOneGasMarkerIsReplaced) {
    record_.userData.gold = -7;
    record_.userData.gas = -2;
    Complete();
    EXPECT_EQ(record_.userData.gold, base_.initGold);
    EXPECT_EQ(record_.userData.gas, -2);
}

TEST_F(RecordCompletionTest, AClockSetBackWhileClosedTakesNothingAwayAndPaysNothingTwice) {
    struct Case {
        const char* story;
        int secondsBack;
        int today;
    };
    // Both cases share one record, so every field and the event list are set anew on each pass.
    for (const Case& c : {Case{"an hour back, the same day", 3600, kToday}, Case{"a day back", 86400, kToday - 1}}) {
        SCOPED_TRACE(c.story);
        events_.clear();
        UserData& user = record_.userData;
        user.gold = 10;
        user.diamond = 5;
        user.gas = 2;
        user.gasAddTime = 200;
        // The full refill is 1800 s, of which 200 s had passed, leaving 1600 s.
        user.gasEndTime = kNow + 1600;  // a refill from 2 started 200 s before the last save
        user.speedX2EndTime = kNow + 300;
        // This stamp is the last second the record saw. With now earlier than it, the difference
        // is how far the timers have to move back.
        user.offlineTime = kNow;
        user.randDay = kToday;
        user.randCount = 1;
        user.addRandCount = 0;
        const int now = kNow - c.secondsBack;
        CompleteAfterTablesLoaded(record_, tables_, now, c.today, report_);
        EXPECT_EQ(user.gas, 2);
        EXPECT_EQ(user.gasAddTime, 200);
        EXPECT_EQ(user.gasEndTime, now + 1600) << "the refill has as long to run as it had";
        EXPECT_EQ(user.speedX2EndTime, now + 300) << "the booster has as long to run as it had";
        EXPECT_EQ(user.offlineTime, now) << "no time away, rather than a negative one";
        // The stored day stays even when today is kToday - 1. Lowering it would make the real
        // kToday look like a later day and grant its spins twice.
        EXPECT_EQ(user.randDay, kToday);
        EXPECT_EQ(user.randCount, 1) << "the day's spins are not granted again";
        EXPECT_EQ(user.addRandCount, 0);
        EXPECT_TRUE(events_.empty());
    }
}

TEST_F(RecordCompletionTest, TheWheelResetsOnlyOnALaterDay) {
    struct Case {
        int randDay;
        int randCount;
    };
    // Only the stored day before today resets the single spin left to 4. A stored day of tomorrow,
    // left by a clock set back, keeps both its spins and its date.
    for (const Case& c : {Case{kToday - 1, 4}, Case{kToday, 1}, Case{kToday + 1, 1}}) {
        record_.userData.randDay = c.randDay;
        record_.userData.randCount = 1;
        Complete();
        EXPECT_EQ(record_.userData.randCount, c.randCount) << c.randDay;
        EXPECT_EQ(record_.userData.randDay, std::max(c.randDay, kToday)) << c.randDay;
    }
}

TEST_F(RecordCompletionTest, ABoosterPastItsEndSecondIsOver) {
    struct Case {
        int speedX2EndTime;
        int after;
    };
    // The end second itself already counts as over, so kNow becomes 0 while kNow + 1 is kept.
    for (const Case& c : {Case{kNow - 1, 0}, Case{kNow, 0}, Case{kNow + 1, kNow + 1}, Case{0, 0}}) {
        record_.userData.speedX2EndTime = c.speedX2EndTime;
        Complete();
        EXPECT_EQ(record_.userData.speedX2EndTime, c.after) << c.speedX2EndTime;
    }
}

// The game was killed within 30 s of buying a booster with the clock a year
// ahead, so the last stamp the record follows back is from before the jump.
TEST_F(RecordCompletionTest, ABoosterLeftAYearAheadByAClockSetBackRunsAtMostTheLongestBooster) {
    base_.diamondSpeedX2 = 3600;
    // The stamp is 60 s before now, so the clock seems to have run forward and no timer is moved
    // back. Only the cap on the booster's length can bring the end nearer.
    record_.userData.offlineTime = kNow - 60;
    record_.userData.speedX2EndTime = kNow + 365 * 86400 + 3600;
    Complete();
    EXPECT_EQ(record_.userData.speedX2EndTime, kNow + kSpeedX2LongestStackSeconds);
    EXPECT_EQ(StoredRecord()->speedX2EndTime, kNow + kSpeedX2LongestStackSeconds);
}

TEST_F(RecordCompletionTest, ACarTheTableDoesNotKnowWaitsOffTheBoardInTheSavedRecord) {
    record_.carPortDic[4] = 77;
    Complete();
    EXPECT_EQ(*record_.carPortDic.Find(4), 0);
    const std::optional<UserData> stored = StoredRecord();
    // Stops the test here if nothing was stored, since the lines below dereference the optional.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->waitingCarList, std::vector<int>{77});
    // The position stays listed with car 0, so index 4 of the stored list is still position 4.
    EXPECT_EQ(stored->carPortList[4], UserData::CarPort(4, 0));
    // Exactly one line must exist before the next check indexes it.
    ASSERT_EQ(errors_.Lines().size(), 1u);
    EXPECT_NE(errors_.Lines()[0].find("Car 77 on position 4 is not in the car table"), std::string::npos);
}

}  // namespace
}  // namespace data::testing
