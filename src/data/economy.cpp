#include "data/economy.hpp"

#include <cmath>
#include <string>

#include "data/config_tables.hpp"
#include "data/saturating_int.hpp"
#include "data/user_record.hpp"
#include "platform/system/log.hpp"

namespace data {
namespace {

using Quorvane::BigAmount;

/// To the nearest integer, and to the even one at exactly .5; independent of
/// the floating-point rounding mode.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int RoundedInt32(double value) { return SaturatingInt32(RoundHalfToEven(value)); }

}  // namespace

BigAmount Economy::GetBuyCarGold(int carId) {
    const UserData::CarBuyInfo& counts = record_.CarBuyInfoOf(carId);
    const Car& car = tables_.GetCarByID(carId);
    const double growth = tables_.baseConfig.base_buy_price * std::pow(car.manyBuyRate, counts.goldCount);
    return car.firstBuy * RoundedInt32(growth);
}

BigAmount Economy::GetBaseBuyCarGold(int carId) const {
    return tables_.GetCarByID(carId).firstBuy * RoundedInt32(tables_.baseConfig.base_buy_price);
}

int Economy::GetBuyCarDiamond(int carId) {
    const UserData::CarBuyInfo& counts = record_.CarBuyInfoOf(carId);
    const Car& car = tables_.GetCarByID(carId);
    return SaturatingAdd(car.diamondPrice, SaturatingMul(car.accDiamondPrice, counts.diamondCount));
}

BigAmount Economy::GetHangUpGold(int carId) const {
    const BigAmount& hangUp = tables_.GetCarByID(carId).hangUp;
    const double profit = tables_.baseConfig.base_profit;
    // Large payouts stay exact by applying the factor as whole percent.
    if (hangUp > 100) return hangUp * BigAmount::FromDouble(profit * 100) / 100;
    return BigAmount::FromDouble(std::floor(profit * hangUp.ToDouble()));
}

BigAmount Economy::GetHangUpRate() const {
    BigAmount rate = 0;
    for (const auto& [pos, carId] : record_.carPortDic) {
        if (carId <= 0) continue;  // an empty slot, as the board shows it
        // In float, as the table holds it: 0.29f × 100 is 29, where the same in double is 28.99...
        const int hundredths = static_cast<int>(tables_.GetCarByID(carId).time * 100.0f);
        if (hundredths == 0) {
            // A payout more often than every 0.01 s has no rate per second; the tables never hold one.
            if (reportedInstantCars_.insert(carId).second) {
                rt::Log::Error("Car " + std::to_string(carId) +
                               " pays out more often than every 0.01 s; it is left out of the income rate.");
            }
            continue;
        }
        rate += GetHangUpGold(carId) * 100 / hundredths;
    }
    if (SpeedX2On()) rate *= 2;
    const int levelId = record_.userData.curLvId;
    if (levelId >= 2) rate = rate * tables_.GetLevelByID(levelId - 1).buff / 100;
    return rate;
}

BigAmount Economy::GetPayoutGold(int carId) const {
    const BigAmount gold = SpeedX2On() ? GetHangUpGold(carId) * 2 : GetHangUpGold(carId);
    return gold * tables_.GetLevelByID(record_.userData.curLvId).buff / 100;
}

bool Economy::SpeedX2On() const { return record_.userData.speedX2EndTime > 0; }

}  // namespace data
