#include "data/gas_refill.hpp"

#include <cstdint>
#include <string>

#include "data/saturating_int.hpp"
#include "data/table_records.hpp"
#include "data/user_record.hpp"
#include "services/analytics_events.hpp"

namespace data {
namespace {

ResourceEvent GasRefilled(int amount) {
    using namespace analytics_events;
    return {ResourceFlow::Source, std::string(kGas), static_cast<float>(amount), std::string(kItemTimeAddGas),
            std::string(kItemTimeAddGas)};
}

}  // namespace

void DealGasTime(UserRecord& record, const Base& base, int nowSecond, const ResourceEventHook& report) {
    UserData& user = record.userData;
    if (user.gas >= base.gasMax) {
        user.gasEndTime = 0;
        user.gasAddTime = 0;
        return;
    }
    if (user.gasEndTime <= 0) return;

    const int remaining = SaturatingSub(user.gasEndTime, nowSecond);
    // Without a refill time every unit is due at once, and there is nothing to divide by.
    if (remaining <= 0 || base.gasTime <= 0) {
        Report(report, GasRefilled(SaturatingSub(base.gasMax, user.gas)));
        user.gas = base.gasMax;
        user.gasEndTime = 0;
        user.gasAddTime = 0;
        return;
    }
    // Gas bought since the refill started, or a clock set back, puts the
    // schedule below what the player holds: they keep it, and their progress
    // toward the next unit.
    const int scheduled = SaturatingInt32(std::int64_t{base.gasMax} - remaining / base.gasTime - 1);
    if (scheduled < user.gas) return;
    if (scheduled > user.gas) Report(report, GasRefilled(scheduled - user.gas));
    user.gas = scheduled;
    user.gasAddTime = static_cast<float>(base.gasTime - remaining % base.gasTime);
}

void UpdateGasRefill(UserRecord& record, const Base& base, float realSeconds, int nowSecond,
                     const ResourceEventHook& report) {
    UserData& user = record.userData;
    if (user.gas >= base.gasMax) {
        user.gasEndTime = 0;
        return;
    }
    if (user.gasEndTime == 0) {
        user.gasEndTime = SaturatingAdd(nowSecond, SaturatingMul(base.gasTime, SaturatingSub(base.gasMax, user.gas)));
        record.Save(false, nowSecond);
    }
    user.gasAddTime += realSeconds;
    if (user.gasAddTime >= static_cast<float>(base.gasTime)) {
        user.gasAddTime -= static_cast<float>(base.gasTime);
        user.gas += 1;
        Report(report, GasRefilled(1));
        record.Save(false, nowSecond);
    }
}

}  // namespace data
