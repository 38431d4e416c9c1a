// The five-day calendar: what each claim pays (a car on day five for the
// first four cycles, then rubies), the waiting period against a clock moved
// back or a damaged claim time, one payment per tap, and when the calendar
// opens by itself; the car reaches the yard's record, or its waiting list.
#include "progression/daily_rewards_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/base_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/core/world.hpp"
#include "platform/system/clock.hpp"
#include "platform/system/settings_store.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/yard_records.hpp"

namespace {

// Held in seconds. Tests set the clock to it and move it by hand, so no result depends on when
// they run.
constexpr double kNoon = 1'800'000'000;  // a UTC instant in 2027
constexpr std::uint64_t kDay = 86400;

// A calendar paying 10..50 rubies over a profile with none, the clock at
// kNoon, beside a yard whose best car is car 6 (day five gives car 4).
class DailyRewardsTest : public ::testing::Test {
protected:
    // The record is stored before any manager exists, so a test can still replace it, or add claim
    // data, ahead of Start.
    DailyRewardsTest() {
        SetClock(kNoon);
        store.SetString(DataManager::USER_DATA_KEY, data::ToJson(yard_test::Yard({6, 1})));
    }
    // The test clock is shared by the whole process, so the real one is put back for the tests
    // that follow.
    ~DailyRewardsTest() override { rt::Clock::SetForTests(std::nullopt); }

    // Builds a new world over the same store, as a restart of the game would. A second call
    // destroys the earlier world and points the three managers at new ones, so what carries over
    // is what was saved.
    void Start() {
        world.emplace();
        yard = &world->CreateObject("data").AddComponent<DataManager>();
        profile = &world->CreateObject("profile").AddComponent<BaseUserDataManager>();
        calendar = &world->CreateObject("daily").AddComponent<DailyRewardsManager>();
        // Set by hand so that the waits in these tests are exactly one day.
        calendar->DailyRewardsTimerSeconds = kDay;
        // The tables take some frames to load, so init is asked again for up to 600 of them. The
        // calendar isn't used before that.
        ASSERT_TRUE(world->RunUntil([this] { return yard->init(); }, 600)) << "the packed tables load";
    }
    /// The record as it is on disk now.
    data::UserData Stored() {
        // Reads from the store and not from the manager, so a change that was made in memory but
        // not saved shows up as a failure. The text must parse, as the result is used unchecked.
        return *data::UserDataFromJson(store.GetString(DataManager::USER_DATA_KEY), nullptr);
    }
    static int CarsOfKind(const data::UserData& record, int carId) {
        int count = 0;
        // Each comparison adds 1 or 0.
        for (const data::UserData::CarPort& slot : record.carPortList) count += slot.carId == carId;
        return count;
    }
    void SetClock(double utc) {
        // Remembered because Wait moves on from the last time set.
        now = utc;
        rt::Clock::SetForTests(utc);
    }
    void Wait(double seconds) { SetClock(now + seconds); }
    /// Claims once a day until `claims` were made.
    void ClaimDays(int claims) {
        // Waits after each claim, the last included, so the next day is ready when this returns.
        for (int i = 0; i < claims; ++i) {
            ASSERT_TRUE(calendar->DailyRewardButtonPressed()) << "claim " << i;
            Wait(kDay);
        }
    }

    // Declared ahead of the store, which refers into it, and of the world, which is therefore
    // destroyed first, while its settings still exist.
    rt::testing::ScopedSandbox sandbox{"daily"};
    rt::SettingsStore& store = sandbox.Store();
    std::optional<rt::World> world;
    double now = 0;
    DataManager* yard = nullptr;
    BaseUserDataManager* profile = nullptr;
    DailyRewardsManager* calendar = nullptr;
};

TEST_F(DailyRewardsTest, AFirstClaimIsReadyAtOnceAndEachDayPaysItsRubies) {
    Start();
    EXPECT_EQ(calendar->TileStates()[0], DailyRewardState::Ready);
    // The four days pay 10, 20, 30 and 40, and the balance is checked after each, so a late or
    // doubled payment shows on its own day.
    double paid = 0;
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE(day);
        const auto claim = calendar->DailyRewardButtonPressed();
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->rubies, calendar->DailyRewards[day]);
        EXPECT_FALSE(claim->car);
        paid += claim->rubies;
        EXPECT_EQ(profile->Currency(), paid);
        Wait(kDay);
    }
    // Saved as the number of days claimed in this cycle, not as the index of the next one.
    EXPECT_EQ(store.GetInt(DailyRewardsManager::ClaimedDayKey), 4);
}

TEST_F(DailyRewardsTest, DayFivePaysACarForTheFirstFourCyclesThenRubies) {
    Start();
    // Six cycles cover the four that give a car and two more, to see that rubies then stay the
    // reward.
    for (int cycle = 0; cycle < 6; ++cycle) {
        SCOPED_TRACE(cycle);
        ClaimDays(4);
        const double before = profile->Currency();
        const auto claim = calendar->DailyRewardButtonPressed();
        ASSERT_TRUE(claim);
        if (cycle < 4) {
            // The car's place among the calendar's cars, counted from 0, while carId is the kind
            // that is parked in the yard.
            EXPECT_EQ(claim->car, cycle);
            EXPECT_EQ(claim->carId, 4) << "two below the best car reached";
            // Day five pays either a car or rubies, not both, so the balance must not move.
            EXPECT_EQ(profile->Currency(), before);
            // The yard starts with cars 6 and 1, so each car 4 on disk came from the calendar.
            EXPECT_EQ(CarsOfKind(Stored(), 4), cycle + 1) << "the car is parked and on disk";
        } else {
            EXPECT_FALSE(claim->car);
            EXPECT_EQ(profile->Currency(), before + 50);
        }
        // Stops at 4: cycles that pay rubies don't count as cars.
        EXPECT_EQ(calendar->ClaimedCars(), std::min(cycle + 1, 4));
        EXPECT_EQ(calendar->Progress().claimedDay, 0) << "a new cycle starts on day one";
        Wait(kDay);
    }
}

TEST_F(DailyRewardsTest, DayFivesCarWaitsInTheRecordWhenTheBoardIsFull) {
    // Twelve cars of kind 2 leave no free place. This replaces the constructor's yard and has to
    // be stored before Start.
    store.SetString(DataManager::USER_DATA_KEY, data::ToJson(yard_test::Yard(std::vector<int>(12, 2))));
    // Goes straight to day five: four days claimed, one car given in an earlier cycle, and the
    // last claim exactly one period ago.
    store.SetInt(DailyRewardsManager::ClaimedDayKey, 4);
    store.SetInt(DailyRewardsManager::ClaimedCarsKey, 1);
    store.SetString(DailyRewardsManager::TimestampKey, daily::TicksText(daily::TicksSince1601(kNoon - kDay)));
    Start();
    const auto claim = calendar->DailyRewardButtonPressed();
    ASSERT_TRUE(claim);
    // 2 - 2 would be 0, so the kind is held at 1.
    EXPECT_EQ(claim->carId, 1) << "two below car 2 is less than the first car";
    EXPECT_EQ(Stored().waitingCarList, std::vector<int>{1});
    EXPECT_EQ(CarsOfKind(Stored(), 2), 12) << "no car leaves the board for it";
}

TEST_F(DailyRewardsTest, TheNextDayWaitsTheWholePeriod) {
    Start();
    ASSERT_TRUE(calendar->DailyRewardButtonPressed());
    // One second short of the period, the claim is refused and the balance stays at day one's 10.
    // The next second makes it ready.
    Wait(kDay - 1);
    EXPECT_FALSE(calendar->IsNextDayReady());
    EXPECT_EQ(calendar->TileStates()[1], DailyRewardState::Waiting);
    EXPECT_FALSE(calendar->DailyRewardButtonPressed()) << "a claim before the wait is over";
    EXPECT_EQ(profile->Currency(), 10);
    Wait(1);
    // One day is ready at a time; those after it keep waiting however long the player stays away
    // from this one.
    const std::array<DailyRewardState, 5> ready = {DailyRewardState::Claimed, DailyRewardState::Ready,
                                                   DailyRewardState::Waiting, DailyRewardState::Waiting,
                                                   DailyRewardState::Waiting};
    EXPECT_EQ(calendar->TileStates(), ready);
}

TEST_F(DailyRewardsTest, ADoubleTapClaimsOneDay) {
    Start();
    // Leaves day two ready. The first tap pays 20 on top of 10 and restarts the wait, which is why
    // the second tap finds nothing to claim.
    ClaimDays(1);
    EXPECT_TRUE(calendar->DailyRewardButtonPressed());
    EXPECT_FALSE(calendar->DailyRewardButtonPressed());
    EXPECT_EQ(profile->Currency(), 30);
    EXPECT_EQ(calendar->Progress().claimedDay, 2);
}

TEST_F(DailyRewardsTest, AClockSetBackNeverPaysTwiceNorWaitsNegatively) {
    Start();
    ASSERT_TRUE(calendar->DailyRewardButtonPressed());
    // Each step is set back from kNoon, the time of the claim, and not from the step before: a
    // minute, a day and thirty days.
    for (double back : {60.0, double(kDay), 30.0 * kDay}) {
        SCOPED_TRACE(back);
        SetClock(kNoon - back);
        // A claim that lies in the future counts as no time passed, so the wait is at its longest
        // but not below zero.
        EXPECT_EQ(calendar->ElapsedSeconds(), 0);
        EXPECT_FALSE(calendar->DailyRewardButtonPressed());
    }
    SetClock(kNoon + kDay);  // the wait counts from the claim, once the clock passes it again
    EXPECT_TRUE(calendar->DailyRewardButtonPressed());
    EXPECT_EQ(profile->Currency(), 30);
}

TEST_F(DailyRewardsTest, TheStoredTimeIsTicksSince1601AndAWaitOfExactlyThePeriodIsReady) {
    Start();
    // Ticks are ten millionths of a second: (1800000000 + 11644473600) × 10000000 gives the number
    // below.
    ASSERT_TRUE(calendar->DailyRewardButtonPressed());
    // 1601 to 1970 is 11644473600 s; the clock is at kNoon.
    EXPECT_EQ(store.GetString(DailyRewardsManager::TimestampKey), "134444736000000000");
    struct Case {
        double claimSecondsBeforeNow;
        bool ready;
    };
    // The day claimed above stays in the store, so just the claim time differs. It is read by a
    // new start, exactly one period old and then one second younger.
    for (const Case c : {Case{double(kDay), true}, Case{kDay - 1.0, false}}) {
        SCOPED_TRACE(c.claimSecondsBeforeNow);
        store.SetString(DailyRewardsManager::TimestampKey,
                        daily::TicksText(daily::TicksSince1601(kNoon - c.claimSecondsBeforeNow)));
        Start();
        EXPECT_EQ(calendar->IsNextDayReady(), c.ready);
    }
}

TEST_F(DailyRewardsTest, ADamagedClaimTimeStartsTheWaitFromNow) {
    // No text, words, a negative number, trailing letters, a number too large for 64 bits and a
    // leading space: all must be refused as times.
    for (const char* stored : {"", "soon", "-5", "12abc", "99999999999999999999999", " 1"}) {
        SCOPED_TRACE(stored);
        // With days already claimed there is a wait to keep; a calendar that was never claimed
        // would be ready at once.
        store.SetInt(DailyRewardsManager::ClaimedDayKey, 2);
        store.SetString(DailyRewardsManager::TimestampKey, stored);
        Start();
        EXPECT_FALSE(calendar->IsNextDayReady());
        Wait(kDay);
        // The second start reads the store again. It finds the day ready because the first start
        // replaced the damaged time with its own; otherwise each start would begin the wait anew.
        Start();
        EXPECT_TRUE(calendar->IsNextDayReady()) << "the wait ends rather than never";
    }
}

TEST_F(DailyRewardsTest, DayAndCarCountsOutOfRangeAreHeldToIt) {
    struct Case {
        int day, cars;
        daily::Progress expected;
    };
    // Days are held to 0 through 4, as the fifth claim goes back to 0, and cars to 0 through 4. So
    // 9 days become 4, and -3 days with 7 cars become 0 and 4.
    for (const Case c : {Case{9, 2, {4, 2}}, Case{-3, 7, {0, 4}}}) {
        store.SetInt(DailyRewardsManager::ClaimedDayKey, c.day);
        store.SetInt(DailyRewardsManager::ClaimedCarsKey, c.cars);
        Start();
        EXPECT_EQ(calendar->Progress().claimedDay, c.expected.claimedDay);
        EXPECT_EQ(calendar->Progress().claimedCars, c.expected.claimedCars);
    }
}

TEST_F(DailyRewardsTest, ItOpensByItselfOnlyOnTheFirstLoadOrThirdGameWhenADayIsReady) {
    // How the last claim stands when the question is asked: none made, one a full period old, or
    // one made just now.
    enum class Last { Never, YesterdayReady, Today };
    struct Case {
        const char* name;
        bool initialLoad;
        int games;
        bool newUser;
        Last last;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"first load, never claimed", true, 0, false, Last::Never, true},
        {"first load, a day ready", true, 5, false, Last::YesterdayReady, true},
        {"first load, claimed today", true, 5, false, Last::Today, false},
        {"a later load", false, 5, false, Last::YesterdayReady, false},
        {"a new player's first load", true, 0, true, Last::Never, false},
        {"a new player's third game", false, 3, true, Last::Never, true},
        {"the third game, claimed today", false, 3, false, Last::Today, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Claims and counts of the case before would otherwise decide this one, and its wait has
        // moved the clock on, so both are reset before the start.
        store.DeleteAll();
        SetClock(kNoon);
        Start();
        if (c.last != Last::Never) {
            ASSERT_TRUE(calendar->DailyRewardButtonPressed());
        }
        // Today's claim skips this wait, so its next day isn't ready yet.
        if (c.last == Last::YesterdayReady) Wait(kDay);
        // Both the moment and a ready day are needed. A new player's first load stays quiet even
        // with a day ready, and the third game opens the calendar instead.
        EXPECT_EQ(calendar->ShouldOpenByItself(c.initialLoad, c.games, c.newUser), c.opens);
    }
}

}  // namespace
