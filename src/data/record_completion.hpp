#pragma once
// The last step of loading: once the tables are in, the record gets what only
// they can tell it (the day's free wheel spins, a new player's starting
// balances, the gas earned while the game was closed, which cars can stand on
// the board) and is saved.

#include "data/resource_event.hpp"

class ConfigTables;

namespace data {

class UserRecord;

/// Resets the wheel counters on a new day, replaces the new-record markers of
/// gold, diamonds and gas by the starting balances (reporting diamonds and gas),
/// settles the offline gas refill, seats the cars the car table knows and saves.
void CompleteAfterTablesLoaded(UserRecord& record, const ConfigTables& tables, int nowSecond, int today,
                               const ResourceEventHook& report);

}  // namespace data
