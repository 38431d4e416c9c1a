#pragma once
// Saved records of a player in the car yard, for tests and benchmarks that
// start the yard from a record of their choosing.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "data/user_data.hpp"

namespace yard_test {

/// A yard after the first level was won, with the tutorial done: the given
/// cars on positions 0, 1, 2 ..., the other positions empty.
inline data::UserData Yard(std::vector<int> cars, int guideStep = 3) {
    data::UserData record;
    record.gold = 100000;
    record.diamond = 50;
    record.gas = 5;
    record.curLvId = guideStep < 3 ? 2 : 3;
    record.guideStep = guideStep;
    record.carLv = 1;
    for (int pos = 0; pos < 12; ++pos) {
        const int carId = pos < static_cast<int>(cars.size()) ? cars[static_cast<std::size_t>(pos)] : 0;
        record.carPortList.emplace_back(pos, carId);
        record.carLv = std::max(record.carLv, carId);
    }
    return record;
}

}  // namespace yard_test
