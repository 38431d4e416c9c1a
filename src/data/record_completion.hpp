#pragma once
// The last step of loading: once the tables are in, the record gets what only
// they can tell it (the day's free wheel spins, a new player's starting
// balances, the gas earned while the game was closed, which cars can stand on
// the board), its timers follow a clock set back while the game was closed,
// and it is saved.

#include "data/resource_event.hpp"

class ConfigTables;

namespace data {

class UserRecord;

/// Moves the running timers back when the clock is before the offline stamp,
/// resets the wheel counters on a later day, replaces the new-record markers of
/// gold, diamonds and gas by the starting balances (reporting diamonds and gas),
/// settles the offline gas refill, ends a booster that is due, seats the cars
/// the car table knows and saves.
void CompleteAfterTablesLoaded(UserRecord& record, const ConfigTables& tables, int nowSecond, int today,
                               const ResourceEventHook& report);

}  // namespace data
