#include "data/user_record_update.hpp"

#include "data/gas_refill.hpp"
#include "data/user_record.hpp"

namespace data {

void UpdateUserRecord(UserRecord& record, const Base& base, float realSeconds, int nowSecond,
                      const ResourceEventHook& report) {
    record.curTime += realSeconds;
    if (record.curTime > kPeriodicSaveSeconds) {
        record.curTime -= kPeriodicSaveSeconds;
        record.Save(true, nowSecond);
    }
    UpdateGasRefill(record, base, realSeconds, nowSecond, report);
}

}  // namespace data
