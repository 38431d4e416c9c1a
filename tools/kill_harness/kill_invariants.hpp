#pragma once
// What must hold of a data folder however the game was killed, checked from
// outside: by the record and the store's files after each kill, and by what a
// restart made of them.
//
// At every instant (CheckSaved): the record reads as the game wrote it, with
// no copy set aside; each transaction is in the ledger once, and every pack
// payment the game reported is in it; the diamonds balance (the start, plus
// one pack per new ledger entry, plus the diamonds of each level passed); the
// level moved on at most once per race the session claims; the cars on the
// board and waiting are worth, in first cars (a car of level n is worth 2^(n-1)),
// exactly the start's plus those bought, less the car sold if it was, so no
// car is doubled or lost.
//
// Across a run (CheckAcknowledged): a purchase the store let go of is in the ledger.
//
// Across a restart (CheckRestartKept): nothing the kill left is taken back (the
// board, the level, the purchase counters stay; gold and gas do not fall; the
// ledger only grows), and each purchase the store still kept is paid at most
// once, exactly once when the restart ran to its end, after which the store
// keeps nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "data/config_tables.hpp"
#include "data/user_data.hpp"
#include "kill_harness/folder_state.hpp"
#include "kill_harness/session_script.hpp"

namespace kill_harness {

/// What a session may do to the record it starts from.
struct Expectations {
    data::UserData start;
    int packDiamonds = 0;
    /// The diamonds a completed level pays, by level id.
    std::vector<int> levelDiamonds;
    int gasPerRace = 0;
    int purchases = 0;
    int races = 0;
    /// How many times a claim pays its level's diamonds (the triple claim: 3).
    int claimTimes = 1;
    int carsBought = 0;
    int merges = 0;
    /// The first-car worth of the car the session sells; 0 when it sells none.
    std::uint64_t soldWorth = 0;
};

Expectations ExpectationsOf(const ConfigTables& tables, const data::UserData& start, const Session& session);

/// What a problem cost the player, for the run's totals.
enum class Harm {
    /// Something saved or acknowledged is gone, or taken back.
    Lost,
    /// Something was granted twice, or from nowhere.
    Doubled,
    /// The record, the settings file or the game itself is not as a game leaves it.
    Broken,
};

struct Problem {
    Harm harm = Harm::Broken;
    std::string what;
    bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

Problems CheckSaved(const Expectations& expected, const FolderState& state);
Problems CheckAcknowledged(const FolderState& before, const FolderState& after);
/// `finished`: the restart ran to its end rather than being killed.
Problems CheckRestartKept(const FolderState& before, const FolderState& after, bool finished);
/// After a session that ran to its end: each of its steps left its mark on the record.
Problems CheckSessionDone(const Expectations& expected, const data::UserData& record);
/// Each error or warning a run logged.
Problems CheckLog(const std::string& logged);

}  // namespace kill_harness
