/*
 * Compares what a run left on disk with what the session could have made of its starting record,
 * and lists each mismatch as a problem with its kind of harm. ExpectationsOf boils the config
 * tables and the session down to the few numbers the checks need. CheckSaved tests one folder
 * state against them, allowing for a session cut short anywhere, while CheckSessionDone asks for
 * the exact result of a whole session. CheckAcknowledged and CheckRestartKept compare the states
 * before and after a run. Those two stay silent when a record is missing, so they rely on
 * CheckSaved having been called for the same state.
 */
#include "kill_harness/kill_invariants.hpp"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

namespace kill_harness {
namespace {

using Ledger = std::vector<std::string>;

bool Holds(const Ledger& ledger, const std::string& transaction) {
    return std::ranges::find(ledger, transaction) != ledger.end();
}

bool Holds(const std::vector<rt::Purchase>& purchases, const std::string& transaction) {
    return std::ranges::any_of(purchases, [&](const rt::Purchase& p) { return p.transactionId == transaction; });
}

// Counts entries, not distinct transactions: with `earlier` [a] and `ledger` [a, b, b] the result
// is 2. A transaction granted twice thus counts as two grants wherever packs are added up.
int EntriesNotIn(const Ledger& ledger, const Ledger& earlier) {
    return static_cast<int>(std::ranges::count_if(ledger, [&](const std::string& t) { return !Holds(earlier, t); }));
}

// Merging two cars of level n gives one of level n + 1, so the worth in first cars is kept.
std::uint64_t WorthOf(int carId) { return carId > 0 ? std::uint64_t{1} << (carId - 1) : 0; }

// Adds up board and waiting list alike, so moving a car between them changes nothing. Cars 3 and 1
// on the board and 1 waiting make 4 + 1 + 1 = 6; merging the two first cars into a car 2 makes 4 +
// 2 = 6 again. An empty slot has car id 0 and adds nothing.
std::uint64_t CarsWorth(const data::UserData& record) {
    std::uint64_t worth = 0;
    for (const data::UserData::CarPort& slot : record.carPortList) worth += WorthOf(slot.carId);
    for (int carId : record.waitingCarList) worth += WorthOf(carId);
    return worth;
}

// The counters hold the purchases made so far, for gold and for diamonds. What one session bought
// is therefore the difference between two records. Car 3 bought twice for gold and once for
// diamonds gives 3 * 4 = 12.
std::uint64_t BoughtWorth(const data::UserData& record) {
    std::uint64_t worth = 0;
    for (const data::UserData::CarBuyInfo& info : record.carBuyInfoList) {
        worth += static_cast<std::uint64_t>(info.goldCount + info.diamondCount) * WorthOf(info.carId);
    }
    return worth;
}

// Counts the cars bought, whatever their level, where BoughtWorth weighs them.
int Purchases(const data::UserData& record) {
    int purchases = 0;
    for (const data::UserData::CarBuyInfo& info : record.carBuyInfoList) purchases += info.goldCount + info.diamondCount;
    return purchases;
}

// The car ids in ascending order, without their places. Two records compare equal when they hold
// the same cars, even if one has moved between slots or from the waiting list to the board.
std::vector<int> Cars(const data::UserData& record) {
    std::vector<int> cars = record.waitingCarList;
    for (const data::UserData::CarPort& slot : record.carPortList) {
        if (slot.carId != 0) cars.push_back(slot.carId);
    }
    std::ranges::sort(cars);
    return cars;
}

std::string Listed(const std::vector<int>& numbers) {
    std::ostringstream text;
    for (std::size_t i = 0; i < numbers.size(); ++i) text << (i ? "," : "") << numbers[i];
    return "[" + text.str() + "]";
}

// Ordered by car id, so that comparing two records ignores the order in which their counters are
// stored.
std::vector<data::UserData::CarBuyInfo> SortedCounters(const data::UserData& record) {
    std::vector<data::UserData::CarBuyInfo> counters = record.carBuyInfoList;
    std::ranges::sort(counters, {}, &data::UserData::CarBuyInfo::carId);
    return counters;
}

// Needs a loaded record: `state.record` is read here without a test.
void CheckLedger(const Expectations& expected, const FolderState& state, Problems& problems) {
    const Ledger& ledger = state.record->grantedPurchases;
    for (auto entry = ledger.begin(); entry != ledger.end(); ++entry) {
        // The search stops just short of `entry`, so it returns `entry` itself when no earlier one
        // is equal. A transaction listed three times is then reported once, with its full count,
        // and not again at its later places.
        const bool firstListing = std::find(ledger.begin(), entry, *entry) == entry;
        const auto times = std::count(entry, ledger.end(), *entry);
        if (firstListing && times > 1) {
            problems.push_back({Harm::Doubled, fmt::format("transaction {} is in the ledger {} times", *entry, times)});
        }
    }
    for (const std::string& transaction : expected.start.grantedPurchases) {
        if (!Holds(ledger, transaction)) problems.push_back({Harm::Lost, "the ledger lost transaction " + transaction});
    }
    // New entries only, because purchases granted before the session do not count against its
    // number. Fewer than the session makes is no problem here: the kill may have come before them.
    const int granted = EntriesNotIn(ledger, expected.start.grantedPurchases);
    if (granted > expected.purchases) {
        problems.push_back({Harm::Doubled, fmt::format("{} purchases were granted; the session makes {}", granted, expected.purchases)});
    }
    // Only an excess of reports is a problem. A ledger ahead of the reports is accepted, as a kill
    // can fall after the ledger is saved and before the payment is reported.
    if (state.packPaymentsReported > granted) {
        problems.push_back({Harm::Lost, fmt::format("the game reported {} pack payments, but the ledger on disk holds {}",
                                       state.packPaymentsReported, granted)});
    }
}

// The start, the packs in the ledger and the claims of the levels from the start up to `claimedUpTo` (excluded).
int ClaimedDiamonds(const Expectations& expected, const data::UserData& record, int claimedUpTo) {
    int diamonds = expected.start.diamond +
                   expected.packDiamonds * EntriesNotIn(record.grantedPurchases, expected.start.grantedPurchases);
    // With a start at level 5 and `claimedUpTo` 7, levels 5 and 6 are paid. If they give 10 and 20
    // diamonds and a claim pays three times, that adds 30 + 60 = 90. A `claimedUpTo` at or below
    // the start adds nothing.
    for (int level = expected.start.curLvId; level < claimedUpTo; ++level) {
        // A level past the end of the table counts as paying nothing.
        const int paid = level < static_cast<int>(expected.levelDiamonds.size()) ? expected.levelDiamonds[level] : 0;
        diamonds += expected.claimTimes * paid;
    }
    return diamonds;
}

void CheckBalances(const Expectations& expected, const data::UserData& record, Problems& problems) {
    const int firstLevel = expected.start.curLvId;
    if (record.curLvId < firstLevel || record.curLvId > firstLevel + expected.races) {
        problems.push_back({Harm::Doubled, fmt::format("the level is {}; the session starts at {} and claims {} race(s)",
                                       record.curLvId, firstLevel, expected.races)});
        // The diamonds due are worked out from the level, so with a level out of range that
        // comparison would mean nothing.
        return;
    }
    const int diamonds = ClaimedDiamonds(expected, record, record.curLvId);
    // The level moves on as the end screen opens and its claim pays later, so the
    // last level passed may be paid or still owed; never more.
    const int owing = ClaimedDiamonds(expected, record, record.curLvId - 1);
    // Two totals pass once a level has been completed. From level 5 to 7, with claims of 30 and 60
    // diamonds, the record may show 90 more than the start and packs, or 30 while the claim of
    // level 6 is open. At the first level nothing can be owed.
    if (record.diamond != diamonds && (record.curLvId == firstLevel || record.diamond != owing)) {
        problems.push_back({record.diamond > diamonds ? Harm::Doubled : Harm::Lost,
                            fmt::format("{} diamonds, but the start, the packs in the ledger and the levels "
                                        "passed make {}",
                                        record.diamond, diamonds)});
    }
    // A lower limit only, so gas gained during the session passes. A start of 10 with 2 per race
    // and 3 races must leave at least 4.
    if (record.gas < expected.start.gas - expected.gasPerRace * expected.races) {
        problems.push_back({Harm::Lost, fmt::format("gas {} fell below what the races spend", record.gas)});
    }
    if (record.gold.Sign() < 0) problems.push_back({Harm::Lost, "the gold is negative: " + record.gold.ToString()});
}

void CheckCars(const Expectations& expected, const data::UserData& record, Problems& problems) {
    // The start's cars plus those bought since. A start worth 6 and one car 2 bought make 8;
    // merges do not enter, because they keep the worth.
    const std::uint64_t kept = CarsWorth(expected.start) + BoughtWorth(record) - BoughtWorth(expected.start);
    const std::uint64_t worth = CarsWorth(record);
    // The sale may or may not have been saved yet, so both totals pass. With 8 kept and a sold car
    // worth 4, the cars may be worth 8 or 4. The sold worth is added on the left because
    // subtracting unsigned numbers could wrap round.
    if (worth == kept || worth + expected.soldWorth == kept) return;
    const std::string sold =
        expected.soldWorth ? fmt::format(", or {} once the sold car is gone", kept - expected.soldWorth) : "";
    problems.push_back({worth > kept ? Harm::Doubled : Harm::Lost,
                        fmt::format("the cars {} are worth {} first cars; the start and the cars bought make {}{}",
                                    Listed(Cars(record)), worth, kept, sold)});
}

}  // namespace

// Takes what the checks need from the tables and the session, plus a copy of the starting record.
// A pack, level or slot that is not found leaves its value at 0.
Expectations ExpectationsOf(const ConfigTables& tables, const data::UserData& start, const Session& session) {
    Expectations expected;
    expected.start = start;
    expected.gasPerRace = tables.baseConfig.useGas;
    expected.purchases = session.purchases;
    expected.races = session.races;
    expected.claimTimes = session.claimTimes;
    expected.carsBought = session.carsBought;
    expected.merges = session.merges;
    for (const data::Shop& pack : tables.shops) {
        if (pack.id == kBoughtPack) expected.packDiamonds = pack.diamond;
    }
    for (const data::Level& level : tables.levels) {
        if (level.id < 0) continue;
        // The vector is indexed by level id, so it grows to fit the highest id seen. Ids the table
        // skips stay at 0 diamonds, and the rows may come in any order.
        if (level.id >= static_cast<int>(expected.levelDiamonds.size())) expected.levelDiamonds.resize(level.id + 1);
        expected.levelDiamonds[level.id] = level.diamond;
    }
    for (const data::UserData::CarPort& slot : start.carPortList) {
        // Valued from the starting record, so the car has to stand in that slot before the session
        // begins. An empty slot gives 0, which the checks read as no sale.
        if (slot.pos == session.soldSlot) expected.soldWorth = WorthOf(slot.carId);
    }
    return expected;
}

Problems CheckSaved(const Expectations& expected, const FolderState& state) {
    Problems problems;
    if (!state.settingsIntact) problems.push_back({Harm::Broken, "the settings file is damaged or was set aside"});
    if (state.brokenCopy) problems.push_back({Harm::Broken, "a copy of the record was set aside as broken"});
    if (!state.record) {
        problems.push_back({Harm::Broken, "the record does not load: " +
                           (state.recordProblems.empty() ? std::string("no reason given") : state.recordProblems[0])});
        // The checks below look inside the record, so they can run only once it has loaded.
        return problems;
    }
    for (const std::string& problem : state.recordProblems) problems.push_back({Harm::Broken, "the record loads mended: " + problem});
    CheckLedger(expected, state, problems);
    CheckBalances(expected, *state.record, problems);
    CheckCars(expected, *state.record, problems);
    return problems;
}

Problems CheckAcknowledged(const FolderState& before, const FolderState& after) {
    Problems problems;
    if (!after.record) return problems;  // CheckSaved says why
    for (const rt::Purchase& purchase : before.pending) {
        // A purchase may be in both places: granted in the ledger but not yet confirmed to the
        // store. Only one found in neither is lost.
        if (!Holds(after.pending, purchase.transactionId) &&
            !Holds(after.record->grantedPurchases, purchase.transactionId)) {
            problems.push_back({Harm::Lost, "the store let go of purchase " + purchase.transactionId +
                               ", which the ledger does not hold"});
        }
    }
    return problems;
}

Problems CheckRestartKept(const FolderState& before, const FolderState& after, bool finished) {
    Problems problems;
    if (!before.record || !after.record) return problems;  // CheckSaved says why
    const data::UserData& was = *before.record;
    const data::UserData& is = *after.record;
    // A car that only changed its place passes, since both lists are sorted.
    if (Cars(is) != Cars(was)) {
        problems.push_back({Harm::Lost, "the restart changed the cars from " + Listed(Cars(was)) + " to " + Listed(Cars(is))});
    }
    if (is.curLvId != was.curLvId || is.carLv != was.carLv) {
        problems.push_back({Harm::Lost, fmt::format("the restart moved the level from {} to {} and the best car from {} to {}",
                                       was.curLvId, is.curLvId, was.carLv, is.carLv)});
    }
    if (SortedCounters(is) != SortedCounters(was)) problems.push_back({Harm::Lost, "the restart changed the cars' purchase counts"});
    if (is.gold < was.gold) {
        problems.push_back({Harm::Lost, "the restart took gold back: " + was.gold.ToString() + " to " + is.gold.ToString()});
    }
    if (is.gas < was.gas) problems.push_back({Harm::Lost, fmt::format("the restart took gas back: {} to {}", was.gas, is.gas)});
    for (const std::string& transaction : was.grantedPurchases) {
        if (!Holds(is.grantedPurchases, transaction)) {
            problems.push_back({Harm::Lost, "the restart dropped transaction " + transaction + " from the ledger"});
        }
    }
    for (const std::string& transaction : is.grantedPurchases) {
        // A restart may grant only what the store was still holding before it. A new entry without
        // such a purchase was paid from nowhere.
        if (!Holds(was.grantedPurchases, transaction) && !Holds(before.pending, transaction)) {
            problems.push_back({Harm::Doubled, "the restart paid transaction " + transaction + ", which the store did not hold"});
        }
    }
    for (const rt::Purchase& purchase : after.pending) {
        if (!Holds(before.pending, purchase.transactionId)) {
            // A restart buys nothing, so the store may not hold a purchase it did not hold before.
            problems.push_back({Harm::Doubled, "the store holds purchase " + purchase.transactionId + ", new since the restart"});
        } else if (finished) {
            // Reported only after a full run: a restart that was killed may not have got as far as
            // confirming the purchase.
            problems.push_back({Harm::Lost, "the store still holds purchase " + purchase.transactionId + " after the restart"});
        }
    }
    if (finished) {
        for (const rt::Purchase& purchase : before.pending) {
            // The purchase may have been granted before the kill or during the restart. Either way
            // it has to be in the ledger by now.
            if (!Holds(is.grantedPurchases, purchase.transactionId)) {
                problems.push_back({Harm::Lost, "the restart did not pay purchase " + purchase.transactionId});
            }
        }
    }
    return problems;
}

// Asks for equality where CheckSaved leaves room, because a session that ran to its end has no
// claim, sale or purchase left open. A mismatch is Harm::Broken: the session did not do what its
// script says.
Problems CheckSessionDone(const Expectations& expected, const data::UserData& record) {
    Problems problems;
    const data::UserData& start = expected.start;
    if (const int granted = EntriesNotIn(record.grantedPurchases, start.grantedPurchases);
        granted != expected.purchases) {
        problems.push_back({Harm::Broken, fmt::format("the session was paid {} of its {} purchases", granted, expected.purchases)});
    }
    // The diamonds are compared only when the level is right, since the claims are added up from
    // the level reached.
    if (record.curLvId != start.curLvId + expected.races) {
        problems.push_back({Harm::Broken, fmt::format("the session's {} race(s) took the level from {} to {}", expected.races,
                                       start.curLvId, record.curLvId)});
    } else if (const int claimed = ClaimedDiamonds(expected, record, record.curLvId); record.diamond != claimed) {
        problems.push_back({Harm::Broken, fmt::format("the session's claims left {} diamonds; they make {}", record.diamond,
                                       claimed)});
    }
    const int bought = Purchases(record) - Purchases(start);
    const int sold = expected.soldWorth ? 1 : 0;
    const auto cars = static_cast<int>(Cars(record).size());
    const auto startCars = static_cast<int>(Cars(start).size());
    // Each purchase adds a car, each merge turns two into one, and the sale takes one away.
    // Starting with 4 cars, buying 2, merging once and selling 1 leaves 4 + 2 - 1 - 1 = 4.
    if (bought != expected.carsBought || cars != startCars + expected.carsBought - expected.merges - sold) {
        problems.push_back({Harm::Broken, fmt::format("the session bought {} car(s) and left the cars {} from {}; it buys {}, "
                                       "merges {} and sells {}",
                                       bought, Listed(Cars(record)), Listed(Cars(start)), expected.carsBought,
                                       expected.merges, sold)});
    }
    // Here the sold car must be gone. The total that still includes it, which CheckSaved accepts,
    // is a problem after a full session.
    if (CarsWorth(record) + expected.soldWorth != CarsWorth(start) + BoughtWorth(record) - BoughtWorth(start)) {
        problems.push_back({Harm::Broken, "the session's sale did not take the sold car away"});
    }
    return problems;
}

Problems CheckLog(const std::string& logged) {
    Problems problems;
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);) {
        // Only a prefix at the very start of a line counts; the same words further along are
        // ignored.
        if (line.starts_with("error: ") || line.starts_with("warning: ")) problems.push_back({Harm::Broken, "logged: " + line});
    }
    return problems;
}

}  // namespace kill_harness
