// The sign-in reward: the seven-day cycle, one claim per calendar day, and a
// clock that moves either way.
#include "data/sign_in.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/user_data.hpp"

namespace data {
namespace {

constexpr int kToday = 20'000;
// All seven amounts differ, so the amount paid shows which slot was used.
constexpr SignRewards kRewards = {10, 15, 20, 25, 30, 40, 60};

// Diamonds start at 0, so the balance after a test is exactly what its claims paid.
UserData NewPlayer() {
    UserData record;
    record.diamond = 0;
    return record;
}

// The text is taken whole or not at all: six or eight entries, a letter or an empty field give
// nullopt, never a partly filled set.
TEST(SignInRewards, ReadSevenWholeNumbersOrNothing) {
    EXPECT_EQ(ParseSignRewards("10,15,20,25,30,40,60"), std::optional<SignRewards>(kRewards));
    for (const char* broken : {"10,15,20,25,30,40", "10,15,20,25,30,40,60,80", "10,15,20,x,30,40,60", "", "10,,20,25,30,40,60"})
        EXPECT_EQ(ParseSignRewards(broken), std::nullopt) << broken;
}

TEST(SignIn, ANewPlayerTakesTheFirstDayAndCoversIt) {
    UserData record = NewPlayer();
    const SignInDay before = SignInOn(record, kToday);
    EXPECT_FALSE(before.signedToday);
    EXPECT_EQ(before.todaySlot, 0);
    EXPECT_EQ(before.takenInCycle, 0);

    // The last argument multiplies the reward; a factor of 1 pays the slot's plain 10. Slots count
    // from 0, so the first day is slot 0.
    EXPECT_EQ(ClaimSignIn(record, kRewards, kToday, 1), 10);
    const SignInDay after = SignInOn(record, kToday);
    EXPECT_TRUE(after.signedToday);
    EXPECT_EQ(after.takenInCycle, 1);
    EXPECT_EQ(record.diamond, 10);
}

TEST(SignIn, PaysOncePerCalendarDayWhicheverButtonClaims) {
    struct Case {
        const char* story;
        int firstFactor;
        int secondFactor;
        int paid;
    };
    // The first claim settles the day: by video it pays 2 * 10 = 20, and a video after a plain
    // claim adds nothing to the 10.
    const Case cases[] = {
        {"plain, then plain again", 1, 1, 10},
        {"by video, then plain", 2, 1, 20},
        {"plain, then a late video", 1, 2, 10},
    };
    for (const Case& c : cases) {
        UserData record = NewPlayer();
        ClaimSignIn(record, kRewards, kToday, c.firstFactor);
        EXPECT_EQ(ClaimSignIn(record, kRewards, kToday, c.secondFactor), 0) << c.story;
        EXPECT_EQ(record.diamond, c.paid) << c.story;
        // The refused claim must not be counted either, or the next day would skip a slot.
        EXPECT_EQ(record.signCount, 1) << c.story;
    }
}

TEST(SignIn, AMissedDayTakesTheNextSlotNotAFreshCycle) {
    UserData record = NewPlayer();
    std::vector<int> paid;
    // Two days are missed before the last claim. It still pays slot 2, 20 diamonds, because the
    // slot follows the number of claims and not the days passed.
    for (const int day : {kToday, kToday + 1, kToday + 4}) paid.push_back(ClaimSignIn(record, kRewards, day, 1));
    EXPECT_EQ(paid, (std::vector<int>{10, 15, 20}));
}

TEST(SignIn, SevenClaimsCoverTheWeekAndTheNextDayStartsAgain) {
    UserData record = NewPlayer();
    for (int day = 0; day < 7; ++day) ClaimSignIn(record, kRewards, kToday + day, 1);
    // After the seventh claim the whole week still shows as taken for the rest of that day. The
    // count falls back to 0 only on the next day.
    EXPECT_EQ(SignInOn(record, kToday + 6).takenInCycle, 7);

    const SignInDay nextWeek = SignInOn(record, kToday + 7);
    EXPECT_FALSE(nextWeek.signedToday);
    EXPECT_EQ(nextWeek.todaySlot, 0);
    EXPECT_EQ(nextWeek.takenInCycle, 0);
}

// Just past midnight is a new day; a clock set back, even by days, is not.
TEST(SignIn, TheClockDecidesTheDayButASetBackClockNeverPaysADayTwice) {
    struct Case {
        const char* story;
        int laterDay;
        bool claimable;
    };
    const Case cases[] = {
        {"the same day", kToday, false},
        {"past midnight", kToday + 1, true},
        {"the clock set back a day", kToday - 1, false},
        {"the clock set back a year", kToday - 365, false},
    };
    for (const Case& c : cases) {
        // Each case needs a record of its own, because a successful claim moves the stored day and
        // would affect the next case.
        UserData record = NewPlayer();
        ClaimSignIn(record, kRewards, kToday, 1);
        EXPECT_EQ(SignInOn(record, c.laterDay).signedToday, !c.claimable) << c.story;
        // A refused claim returns 0 and every reward is above 0, so the comparison tells whether
        // the claim was paid.
        EXPECT_EQ(ClaimSignIn(record, kRewards, c.laterDay, 1) > 0, c.claimable) << c.story;
    }
}

TEST(SignIn, AfterAClockSetBackTheNextClaimWaitsForTheDayAfterTheStoredOne) {
    UserData record = NewPlayer();
    ClaimSignIn(record, kRewards, kToday, 1);
    EXPECT_EQ(ClaimSignIn(record, kRewards, kToday - 3, 1), 0);
    // Pays 15, the second slot: the refused claim three days back used up no slot and left the
    // next day claimable.
    EXPECT_EQ(ClaimSignIn(record, kRewards, kToday + 1, 1), 15);
    EXPECT_EQ(record.signDay, kToday + 1);
}

}  // namespace
}  // namespace data
