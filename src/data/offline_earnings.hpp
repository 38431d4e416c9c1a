#pragma once
// Gold the yard earned while the game was closed. The periodic save stamps
// offlineTime every 30 seconds while the game runs, so the time since the
// stamp is the absence (and up to 30 seconds before it). An absence pays at
// the yard's income rate as it is when the player comes back, from
// offlineTimeMin seconds on, for at most offlineTimeMax seconds: one
// multiplication, however long the player was away.
//
// The clock is the player's: a stamp in the future (the clock set back past
// it) pays nothing and is set to now, so the next real absence is measured
// from here and paid once.

#include <optional>

#include "foundation/big_amount.hpp"

namespace data {

struct Base;
class UserRecord;

/// What `secondsAway` earn at `ratePerSecond`: at most offlineTimeMax seconds' worth.
Quorvane::BigAmount OfflineGold(const Base& base, const Quorvane::BigAmount& ratePerSecond, int secondsAway);

/// The gold the absence earned, when it is due: then offlineTime is cleared
/// and the record saved, which stamps it with now, so the same absence never
/// pays again. Nothing before the yard tutorial is done, for an absence
/// shorter than offlineTimeMin (the stamp is kept, so a later return pays all
/// of it) or for a stamp in the future.
std::optional<Quorvane::BigAmount> TakeOfflineEarnings(UserRecord& record, const Base& base,
                                                       const Quorvane::BigAmount& ratePerSecond, int nowSecond);

}  // namespace data
