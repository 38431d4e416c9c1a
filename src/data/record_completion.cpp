/*
 * Runs one fixed sequence over a loaded record, from correcting its timers to saving it. The order
 * matters: the timer steps work on end times FollowClockBack has already shifted, and the gas step
 * needs a real balance in place of the new-record marker. Starting balances of diamonds and gas
 * also go out through the hook.
 */
#include "data/record_completion.hpp"

#include <string>
#include <string_view>

#include "data/config_tables.hpp"
#include "data/gas_refill.hpp"
#include "data/lucky_wheel.hpp"
#include "data/record_board.hpp"
#include "data/record_clock.hpp"
#include "data/speed_x2.hpp"
#include "data/table_records.hpp"
#include "data/user_record.hpp"
#include "services/analytics_events.hpp"

namespace data {
namespace {

ResourceEvent StartingBalance(std::string_view currency, int amount) {
    using namespace analytics_events;
    return {ResourceFlow::Source, std::string(currency), static_cast<float>(amount), std::string(kItemInit),
            std::string(kItemInit)};
}

void GrantStartingBalances(UserData& user, const Base& base, const ResourceEventHook& report) {
    // A balance of 0 is a spent one and stays at 0; only a negative marker is replaced.
    if (user.gold < 0) user.gold = base.initGold;
    if (user.diamond < 0) {
        user.diamond = base.initDiamond;
        Report(report, StartingBalance(analytics_events::kDiamond, base.initDiamond));
    }
    if (user.gas == -1) {
        user.gas = base.gasMax;
        Report(report, StartingBalance(analytics_events::kGas, base.gasMax));
    }
}

}  // namespace

void CompleteAfterTablesLoaded(UserRecord& record, const ConfigTables& tables, int nowSecond, int today,
                               const ResourceEventHook& report) {
    const Base& base = tables.baseConfig;
    // The last periodic save stamped the offline time: the clock read at least that then.
    FollowClockBack(record.userData, record.userData.offlineTime, nowSecond);
    record.lastTimerSecond = nowSecond;
    ResetSpinsOnNewDay(record.userData, base, today);
    GrantStartingBalances(record.userData, base, report);
    DealGasTime(record, base, nowSecond, report);
    // A passed end is cleared first, so the cap below sees either an end still ahead or 0, which
    // it leaves alone.
    EndSpeedX2WhenDue(record.userData, nowSecond);
    CapSpeedX2(record.userData, base, nowSecond);
    SeatCarsTheTableKnows(record, tables.cars);
    record.Save(false, nowSecond);
}

}  // namespace data
