#pragma once
// The last step of loading: once the tables are in, the record gets what only
// they can tell it (the day's free wheel spins, a new player's starting
// balances, the gas earned while the game was closed) and is saved.

#include "data/resource_event.hpp"

namespace data {

struct Base;
class UserRecord;

/// Resets the wheel counters on a new day, replaces the new-record markers of
/// gold, diamonds and gas by the starting balances (reporting diamonds and gas),
/// settles the offline gas refill and saves.
void CompleteAfterTablesLoaded(UserRecord& record, const Base& base, int nowSecond, int today,
                               const ResourceEventHook& report);

}  // namespace data
