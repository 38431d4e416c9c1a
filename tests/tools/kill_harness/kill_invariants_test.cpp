// The kill harness's checks, on folders as a faulty game would leave them:
// each fault is found and named for what it cost the player, and a folder as
// a sound game leaves it at any point of the session passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kill_harness/kill_invariants.hpp"

namespace {

using namespace kill_harness;

// The pack is far larger than the 3 * 5 = 15 diamonds the race can pay, so the two amounts cannot
// be mistaken for each other in a balance.
constexpr int kPack = 720;
constexpr int kLevelDiamonds = 5;

// The session as the harness plays it, with round numbers: level 3 pays 5 diamonds, the sold car is a car 2.
Expectations Expected() {
    Expectations expected;
    expected.start = StartingYard();
    expected.packDiamonds = kPack;
    expected.levelDiamonds = {0, kLevelDiamonds, kLevelDiamonds, kLevelDiamonds, kLevelDiamonds};
    expected.gasPerRace = 1;
    expected.purchases = 1;
    expected.races = 1;
    expected.claimTimes = 3;
    expected.carsBought = 1;
    expected.merges = 1;
    expected.soldWorth = 2;
    return expected;
}

// Sets only the record. The sound cases pass with the other fields at their defaults, and the
// faulty ones change a field from there.
FolderState Holding(const data::UserData& record) {
    FolderState state;
    state.record = record;
    return state;
}

// A payment has two halves, the diamonds and the ledger entry, and both are made here. The record
// is taken by value so that calls nest: two calls with the default transaction add 1440 diamonds
// and list "t1" twice.
data::UserData PackPaid(data::UserData record, const std::string& transaction = "t1") {
    record.diamond += kPack;
    record.grantedPurchases.push_back(transaction);
    return record;
}

// A purchase leaves two marks, the car on its slot and an entry in carBuyInfoList, so a case can
// later remove one and keep the other. The slot must exist in carPortList, as the index is not
// checked here.
data::UserData CarBought(data::UserData record, int slot, int carId) {
    record.carPortList[static_cast<std::size_t>(slot)].carId = carId;
    record.carBuyInfoList.emplace_back(carId, 1, 0);
    return record;
}

// Every step of the session done: the pack, a car 1 bought onto slot 5, the
// cars 1 merged into a car 2 on slot 1, the car 2 on slot 2 sold, the race won
// and its triple claimed.
data::UserData SessionDone() {
    // The finished record is 720 + 15 = 735 diamonds above the start, one level further and one
    // gas lower. Several cases below start from it and undo or repeat a single step, so a change
    // here shifts their meaning too.
    data::UserData record = CarBought(PackPaid(StartingYard()), 5, 1);
    record.carPortList[0].carId = 0;
    record.carPortList[1].carId = 2;
    record.carPortList[2].carId = 0;
    record.curLvId += 1;
    record.diamond += 3 * kLevelDiamonds;
    record.gas -= 1;
    return record;
}

// The folder is a function, so each record is built when its test body runs. The harms must match
// the reported problems in number and order.
struct SavedCase {
    std::string name;
    std::function<FolderState()> folder;
    std::vector<Harm> harms;  // none: a folder a sound game leaves
    friend void PrintTo(const SavedCase& c, std::ostream* out) { *out << c.name; }
};

class SavedTest : public ::testing::TestWithParam<SavedCase> {};

// Returns the harms in the order they were reported and appends the texts to said, which is not
// cleared first.
std::vector<Harm> HarmsOf(const Problems& problems, std::string& said) {
    std::vector<Harm> harms;
    for (const Problem& problem : problems) {
        harms.push_back(problem.harm);
        said += problem.what + "\n";
    }
    return harms;
}

TEST_P(SavedTest, FindsEachFaultAndPassesASoundFolder) {
    std::string said;
    // The message is streamed only after the comparison has failed, by which time HarmsOf has
    // filled said.
    EXPECT_EQ(HarmsOf(CheckSaved(Expected(), GetParam().folder()), said), GetParam().harms) << said;
}

// The case names become test names, so gtest needs them unique and made of letters, digits or
// underscores. A harm can be listed twice: one transaction paid twice yields two problems, while
// two different transactions in a one-purchase session yield one.
INSTANTIATE_TEST_SUITE_P(
    Folders, SavedTest,
    ::testing::Values(
        SavedCase{"TheStart", [] { return Holding(StartingYard()); }, {}},
        SavedCase{"APackPaid", [] { return Holding(PackPaid(StartingYard())); }, {}},
        SavedCase{"TheWholeSession", [] { return Holding(SessionDone()); }, {}},
        SavedCase{"TheRaceWonWithItsClaimStillOwed",
                  [] {
                      data::UserData record = SessionDone();
                      // Takes off the whole 15 diamonds while the level stays moved on. A claim
                      // not paid at all is accepted here, whereas the next case, paid in part, is
                      // not.
                      record.diamond -= 3 * kLevelDiamonds;
                      return Holding(record);
                  },
                  {}},
        SavedCase{"TheClaimPaidOnce",
                  [] {
                      data::UserData record = SessionDone();
                      // Leaves 5 of the 15 diamonds, a single claim where the session claims three
                      // times.
                      record.diamond -= 2 * kLevelDiamonds;
                      return Holding(record);
                  },
                  {Harm::Lost}},
        SavedCase{"AMergedCarWaitingForASlot",
                  [] {
                      data::UserData record = StartingYard();
                      record.carPortList[0].carId = 0;
                      record.carPortList[1].carId = 0;
                      // Both merged cars are gone from their slots, but the car 2 they made is in
                      // the waiting list, so a car there has to count as still owned.
                      record.waitingCarList = {2};
                      return Holding(record);
                  },
                  {}},
        SavedCase{"APackPaidWithoutItsLedgerEntry",
                  [] {
                      data::UserData record = PackPaid(StartingYard());
                      // The balance is 720 higher with no transaction to account for it, which
                      // counts as diamonds paid too often.
                      record.grantedPurchases.clear();
                      return Holding(record);
                  },
                  {Harm::Doubled}},
        SavedCase{"ALedgerEntryWithoutItsPack",
                  [] {
                      data::UserData record = PackPaid(StartingYard());
                      // The reverse of the case before: "t1" is listed as granted, but its 720
                      // diamonds are not in the balance.
                      record.diamond -= kPack;
                      return Holding(record);
                  },
                  {Harm::Lost}},
        SavedCase{"OneTransactionPaidTwice", [] { return Holding(PackPaid(PackPaid(StartingYard()))); },
                  {Harm::Doubled, Harm::Doubled}},
        SavedCase{"TwoPurchasesFromASessionThatMakesOne",
                  [] { return Holding(PackPaid(PackPaid(StartingYard()), "t2")); }, {Harm::Doubled}},
        SavedCase{"APaymentReportedButNotOnDisk",
                  [] {
                      FolderState state = Holding(StartingYard());
                      // The game reported a payment that the stored record shows neither in
                      // diamonds nor in the ledger.
                      state.packPaymentsReported = 1;
                      return state;
                  },
                  {Harm::Lost}},
        SavedCase{"TheLevelMovedOnTwice",
                  [] {
                      data::UserData record = SessionDone();
                      record.curLvId += 1;
                      // Two level steps come with two rewards, 30 diamonds in all. The second
                      // reward fits the second step, so one problem is expected, not two.
                      record.diamond += 3 * kLevelDiamonds;
                      return Holding(record);
                  },
                  {Harm::Doubled}},
        SavedCase{"ARaceRewardPaidTwice",
                  [] {
                      data::UserData record = SessionDone();
                      // Here 30 reward diamonds stand against a single level step.
                      record.diamond += 3 * kLevelDiamonds;
                      return Holding(record);
                  },
                  {Harm::Doubled}},
        SavedCase{"ACarDoubled",
                  [] {
                      data::UserData record = StartingYard();
                      // An extra car 2 appears with no purchase entry added and no other car used
                      // up for it.
                      record.carPortList[7].carId = 2;
                      return Holding(record);
                  },
                  {Harm::Doubled}},
        SavedCase{"ABoughtCarMissing",
                  [] {
                      data::UserData record = CarBought(StartingYard(), 5, 1);
                      // The purchase entry stays in carBuyInfoList while the slot it filled is
                      // empty again.
                      record.carPortList[5].carId = 0;
                      return Holding(record);
                  },
                  {Harm::Lost}},
        SavedCase{"ACarLost",
                  [] {
                      data::UserData record = StartingYard();
                      // Unlike the merge above, one car vanishes and nothing in the waiting list
                      // makes up for it.
                      record.carPortList[0].carId = 0;
                      return Holding(record);
                  },
                  {Harm::Lost}},
        SavedCase{"NoRecord",
                  [] {
                      FolderState state;
                      // With no record at all, exactly one problem is expected: the absence must
                      // not also be reported as lost cars or diamonds.
                      state.recordProblems = {"no record is stored"};
                      return state;
                  },
                  {Harm::Broken}},
        SavedCase{"ARecordSetAside",
                  [] {
                      FolderState state = Holding(StartingYard());
                      // The record itself is sound, yet a copy set aside beside it is still a
                      // fault.
                      state.brokenCopy = true;
                      return state;
                  },
                  {Harm::Broken}},
        SavedCase{"ARecordThatLoadsOnlyMended",
                  [] {
                      FolderState state = Holding(StartingYard());
                      state.recordProblems = {"\"gas\": expected a number"};
                      return state;
                  },
                  {Harm::Broken}},
        SavedCase{"ADamagedSettingsFile",
                  [] {
                      FolderState state = Holding(StartingYard());
                      state.settingsIntact = false;
                      return state;
                  },
                  {Harm::Broken}}),
    [](const ::testing::TestParamInfo<SavedCase>& test) { return test.param.name; });

// Adds a purchase the store still holds. Whether it has already been paid depends on the state
// passed in, so both sides of a kill between paying and confirming can be built.
FolderState WithPending(FolderState state, const std::string& transaction) {
    state.pending.push_back({kBoughtPack, transaction});
    return state;
}

TEST(AcknowledgedTest, APurchaseTheStoreLetGoOfMustBeInTheLedger) {
    const FolderState held = WithPending(Holding(StartingYard()), "t1");
    // The same folder on both sides: a purchase that is still pending need not be in the ledger
    // yet.
    EXPECT_TRUE(CheckAcknowledged(held, held).empty()) << "still held";
    EXPECT_TRUE(CheckAcknowledged(held, Holding(PackPaid(StartingYard()))).empty()) << "paid, then let go";
    const Problems lost = CheckAcknowledged(held, Holding(StartingYard()));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].harm, Harm::Lost);
    // The text must name the transaction, so that a failing run tells which purchase went missing.
    EXPECT_NE(lost[0].what.find("t1"), std::string::npos);
}

// The folder before and after one restart. With finished false the restart was itself killed, so a
// purchase it has not yet paid may still be pending.
struct RestartCase {
    std::string name;
    FolderState before, after;
    bool finished = true;
    std::vector<Harm> harms;
    friend void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }
};

class RestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartTest, KeepsWhatTheKillLeftAndPaysWhatTheStoreHeldOnce) {
    std::string said;
    const RestartCase& test = GetParam();
    EXPECT_EQ(HarmsOf(CheckRestartKept(test.before, test.after, test.finished), said), test.harms) << said;
}

// Gold may grow over a restart but not shrink, so the cases use this on the after side for income
// and on the before side for a loss.
data::UserData GoldAdded(data::UserData record) {
    record.gold += 10;
    return record;
}

// KilledBeforeItPaid and RanToItsEndWithThePurchaseStillHeld use the same folders and differ only
// in finished, which turns no harm into two. In LoadedAnOlderBoard the pack is kept, but the
// level, the 15 reward diamonds and the cars fall back to the start.
INSTANTIATE_TEST_SUITE_P(
    Restarts, RestartTest,
    ::testing::Values(
        RestartCase{"PaysWhatTheStoreHeld", WithPending(Holding(StartingYard()), "t1"),
                    Holding(PackPaid(StartingYard())), true, {}},
        RestartCase{"ConfirmsWhatWasPaidBeforeTheKill", WithPending(Holding(PackPaid(StartingYard())), "t1"),
                    Holding(PackPaid(StartingYard())), true, {}},
        RestartCase{"KilledBeforeItPaid", WithPending(Holding(StartingYard()), "t1"),
                    WithPending(Holding(StartingYard()), "t1"), false, {}},
        RestartCase{"TheIncomeOfTheRestartedYard", Holding(SessionDone()), Holding(GoldAdded(SessionDone())), true,
                    {}},
        RestartCase{"RanToItsEndWithThePurchaseStillHeld", WithPending(Holding(StartingYard()), "t1"),
                    WithPending(Holding(StartingYard()), "t1"), true, {Harm::Lost, Harm::Lost}},
        RestartCase{"RanToItsEndWithoutPaying", WithPending(Holding(StartingYard()), "t1"),
                    Holding(StartingYard()), true, {Harm::Lost}},
        RestartCase{"PaidWhatTheStoreDidNotHold", Holding(StartingYard()), Holding(PackPaid(StartingYard())), true,
                    {Harm::Doubled}},
        RestartCase{"ANewPurchaseHeld", Holding(StartingYard()), WithPending(Holding(StartingYard()), "t9"), false,
                    {Harm::Doubled}},
        RestartCase{"DroppedALedgerEntry", Holding(PackPaid(StartingYard())), Holding(StartingYard()), true,
                    {Harm::Lost}},
        RestartCase{"TookGoldBack", Holding(GoldAdded(SessionDone())), Holding(SessionDone()), true, {Harm::Lost}},
        RestartCase{"LoadedAnOlderBoard", Holding(SessionDone()), Holding(PackPaid(StartingYard())), true,
                    {Harm::Lost, Harm::Lost, Harm::Lost}}),
    [](const ::testing::TestParamInfo<RestartCase>& test) { return test.param.name; });

TEST(SessionDoneTest, EachStepMustLeaveItsMark) {
    EXPECT_TRUE(CheckSessionDone(Expected(), SessionDone()).empty());
    // Undoes the level step and its 15 diamonds together, which must be reported as one missing
    // race, not as two faults.
    data::UserData noRace = SessionDone();
    noRace.curLvId -= 1;
    noRace.diamond -= 3 * kLevelDiamonds;
    EXPECT_EQ(CheckSessionDone(Expected(), noRace).size(), 1u);
    // CheckSaved accepts this same record as a claim still owed. A session that ran to its end has
    // no such excuse.
    data::UserData unclaimed = SessionDone();
    unclaimed.diamond -= 3 * kLevelDiamonds;
    EXPECT_EQ(CheckSessionDone(Expected(), unclaimed).size(), 1u) << "the race won but its claim not paid";
    data::UserData unsold = SessionDone();
    // Puts the sold car back on its slot. Only the presence of a problem is checked, not how many
    // there are.
    unsold.carPortList[2].carId = 2;
    EXPECT_FALSE(CheckSessionDone(Expected(), unsold).empty());
    EXPECT_EQ(CheckSessionDone(Expected(), PackPaid(StartingYard())).size(), 3u) << "no car bought, no race, no sale";
}

TEST(LogTest, EveryErrorAndWarningIsAProblem) {
    // Two of the four lines begin with "error:" or "warning:", and the other two must pass
    // unreported. Problems come in log order, each quoting its line after "logged: ".
    const Problems problems = CheckLog("(STORE) Initializing\nerror: settings: cannot save: disk I/O error\n"
                                       "Tallomir 0.1.0 on Linux, headless\nwarning: (DESKTOP STORE) damaged\n");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].what, "logged: error: settings: cannot save: disk I/O error");
    EXPECT_EQ(problems[1].harm, Harm::Broken);
}

}  // namespace
