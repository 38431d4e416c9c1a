/*
 * Runs one frame of record upkeep, following the clock first so that later steps see the record
 * that leaves.
 */
#include "data/user_record_update.hpp"

#include "data/gas_refill.hpp"
#include "data/record_clock.hpp"
#include "data/speed_x2.hpp"
#include "data/user_record.hpp"

namespace data {

void UpdateUserRecord(UserRecord& record, const Base& base, float realSeconds, int nowSecond,
                      const ResourceEventHook& report) {
    FollowClockBack(record.userData, record.lastTimerSecond, nowSecond);
    // Overwritten only now, since the call above needs the previous frame's second.
    record.lastTimerSecond = nowSecond;
    EndSpeedX2WhenDue(record.userData, nowSecond);
    record.curTime += realSeconds;
    if (record.curTime > kPeriodicSaveSeconds) {
        // Keeps the overshoot: 30.5 leaves 0.5 towards the next save.
        record.curTime -= kPeriodicSaveSeconds;
        record.Save(true, nowSecond);
    }
    UpdateGasRefill(record, base, realSeconds, nowSecond, report);
}

}  // namespace data
