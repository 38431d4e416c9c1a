#pragma once
// The yard's prices and income, worked out from the record and the tables.
// Gold is exact: only the designer's rate factors pass through doubles.

#include <set>

#include "foundation/big_amount.hpp"

class ConfigTables;

namespace data {

class UserRecord;

class Economy {
public:
    Economy(UserRecord& record, const ConfigTables& tables) : record_(record), tables_(tables) {}

    /// The car's current gold price: firstBuy × round(base_buy_price × manyBuyRate^goldCount).
    Quorvane::BigAmount GetBuyCarGold(int carId);
    /// The gold price before any purchase growth; selling pays half of it.
    Quorvane::BigAmount GetBaseBuyCarGold(int carId) const;
    /// The car's current diamond price: diamondPrice + accDiamondPrice × diamondCount.
    int GetBuyCarDiamond(int carId);
    /// One payout of a parked car, before speed x2 and the level bonus.
    Quorvane::BigAmount GetHangUpGold(int carId) const;
    /// The yard's gold per second as shown and as paid for offline time and races.
    /// It takes the bonus of the level before curLvId, where payouts take curLvId's own.
    Quorvane::BigAmount GetHangUpRate() const;
    /// One payout of a parked car as the slot pays it: with speed x2 and curLvId's bonus.
    Quorvane::BigAmount GetPayoutGold(int carId) const;

private:
    bool SpeedX2On() const;

    UserRecord& record_;
    const ConfigTables& tables_;
    /// Cars whose payout interval is too short to divide by, logged once each.
    mutable std::set<int> reportedInstantCars_;
};

}  // namespace data
