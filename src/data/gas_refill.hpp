#pragma once
// Gas refills by one unit every gasTime seconds while it is below gasMax, and
// keeps refilling while the game is closed. A refill runs toward the end
// second fixed when it started (gasEndTime); gasAddTime counts the seconds
// toward the next unit.

#include "data/resource_event.hpp"

namespace data {

struct Base;
class UserRecord;

/// Once per start, after the tables are loaded: settles what the refill earned
/// while the game was closed. Only gasEndTime counts, so gas spent after the
/// refill started comes back on its schedule; but the schedule never takes
/// away gas the player holds (bought since, or a clock set back) and reports
/// only the gas it grants.
void DealGasTime(UserRecord& record, const Base& base, int nowSecond, const ResourceEventHook& report);

/// One frame of real time: starts a refill when gas is below gasMax and grants
/// each unit as it comes due, saving after each change.
void UpdateGasRefill(UserRecord& record, const Base& base, float realSeconds, int nowSecond,
                     const ResourceEventHook& report);

}  // namespace data
