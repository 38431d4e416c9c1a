#pragma once
// The record's share of every frame once the tables are loaded: following a
// clock set back, ending the speed x2 booster, the periodic save and the gas
// refill. It runs on real time, so a paused game still saves and refills; the
// yard's payouts follow it in the same frame.

#include "data/resource_event.hpp"

namespace data {

struct Base;
class UserRecord;

/// Seconds between two periodic saves; each of them also stamps offlineTime.
inline constexpr float kPeriodicSaveSeconds = 30;

void UpdateUserRecord(UserRecord& record, const Base& base, float realSeconds, int nowSecond,
                      const ResourceEventHook& report);

}  // namespace data
