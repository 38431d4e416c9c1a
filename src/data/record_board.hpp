#pragma once
// The yard's board as the record keeps it: positions 0 to 11, each holding at
// most one car. A car the board cannot hold (every position holds a car, or
// the car table does not know it) waits in the record's waitingCarList rather
// than being lost, and takes a free position at a later start.

#include <optional>
#include <string>
#include <vector>

#include "data/user_data.hpp"

namespace data {

struct Car;
class UserRecord;

/// Makes a stored board consistent before it is played on. A slot outside
/// 0–11, or on a position listed before it, gives its car the lowest free
/// position (the first listing keeps the position, unless it was empty), or
/// the waiting list when none is free; such a slot without a car is left out.
/// Returns one problem per change, naming the slot.
std::vector<std::string> MakeBoardConsistent(UserData& record);

/// Once the car table is in: a car on the board that the table does not know
/// leaves its position for the waiting list, and a waiting car the table
/// knows takes the lowest free position. Each change is logged.
void SeatCarsTheTableKnows(UserRecord& record, const std::vector<Car>& cars);

/// A car won away from the board (the daily calendar's): it takes the lowest
/// free position, or waits in the waiting list while every position holds a
/// car. The position it took; none when it waits.
std::optional<int> GiveCar(UserRecord& record, int carId);

}  // namespace data
