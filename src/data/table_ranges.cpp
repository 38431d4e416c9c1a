/*
 * Supplies the numeric limits of the designer tables as plain data, so a new limit is a new row
 * and needs no new code. Each row names a table and a column, gives the lowest and highest allowed
 * value, and carries the reason to show in a problem report. The rows are constant and the
 * returned span points straight at them, so callers can keep it.
 */
#include "data/table_ranges.hpp"

namespace {

constexpr TableKind kLevel = TableKind::Level;
constexpr TableKind kCar = TableKind::Car;
constexpr TableKind kBase = TableKind::Base;

}  // namespace

std::span<const ColumnRange> ColumnRanges() {
    // Column names must match the headers in TableColumns. Both ends are allowed: a `scale` of 0.8
    // or 1.2 passes, 1.25 does not. With kNoUpperLimit the upper end is infinity, which no finite
    // value exceeds. Record defaults matter here as well: an empty `reward` cell loads as 0 and
    // falls below 1, whereas an empty `likeCarLv` loads as 5 and an empty `accDiamondPrice` as 0,
    // both within range. Each row bounds one column alone, so a relation between two, such as
    // `useGas` and `gasMax`, cannot be expressed.
    static constexpr ColumnRange kRanges[] = {
        {kLevel, "buff", 100, kNoUpperLimit, "the yard's income is multiplied by buff / 100, and 100 is no bonus"},
        {kLevel, "diamond", 1, kNoUpperLimit, "a race pays at least 1 diamond"},
        {kLevel, "goldTimes", 1, kNoUpperLimit, "a race pays at least 1 second of the yard's income"},
        {kLevel, "scale", kLeastRoadScale, kMostRoadScale,
         "the road's segments and the start grid are built for scales in this range"},
        {kCar, "reward", 1, kNoUpperLimit, "first reaching a car pays at least 1 diamond"},
        {kCar, "hangUp", 1, kNoUpperLimit, "the payout must be at least 1 gold"},
        {kCar, "firstBuy", 1, kNoUpperLimit, "the gold price must be at least 1"},
        {kCar, "manyBuyRate", 1, kNoUpperLimit,
         "below 1 the price shrinks with every purchase until it rounds to 0 gold"},
        {kCar, "diamondPrice", 1, kNoUpperLimit, "a car bought for diamonds costs at least 1"},
        {kCar, "accDiamondPrice", 0, kNoUpperLimit, "the diamond price must not fall with each purchase"},
        {kCar, "wheel", 1, kNoUpperLimit, "the tyre-mark kind counts from 1: it is the key of the pooled effect"},
        {kBase, "base_buy_price", 1, kNoUpperLimit,
         "every gold price is multiplied by it and rounded: below 1 cars can cost 0 gold"},
        {kBase, "base_profit", 1, kNoUpperLimit,
         "every payout is multiplied by it and rounded down: below 1 a car can pay 0 gold"},
        {kBase, "speex2Cost", 1, kNoUpperLimit, "speed x2 costs at least 1 diamond"},
        {kBase, "diamondSpeedX2", 1, kNoUpperLimit, "speed x2 bought with diamonds lasts at least 1 second"},
        {kBase, "adSpeedX2", 1, kNoUpperLimit, "speed x2 from a video lasts at least 1 second"},
        {kBase, "offlineCost", 1, kNoUpperLimit, "doubling the offline earnings costs at least 1 diamond"},
        {kBase, "diamond2Gas", 1, kNoUpperLimit, "gas costs at least 1 diamond"},
        {kBase, "gas2Diamond", 1, kNoUpperLimit, "buying gas gives at least 1 unit"},
        {kBase, "gasMax", 1, kNoUpperLimit, "the tank holds at least 1 unit of gas"},
        {kBase, "useGas", 1, kNoUpperLimit, "a race costs at least 1 unit of gas"},
        {kBase, "gasTime", 1, kNoUpperLimit, "gas refills one unit every gasTime seconds: at least 1"},
        {kBase, "likeCarLv", 1, kNoUpperLimit, "the rating request follows every likeCarLv-th new car: at least 1"},
        {TableKind::Rand, "weight", 1, kNoUpperLimit, "a prize's weight must be at least 1 to be drawn"},
        {TableKind::Shop, "diamond", 1, kNoUpperLimit, "a pack grants at least 1 diamond"},
    };
    return kRanges;
}
