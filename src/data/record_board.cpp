/*
 * Keeps each car on a position of its own or in the waiting list, so that none is dropped.
 * MakeBoardConsistent repairs the stored list, carPortList, while SeatCarsTheTableKnows and
 * GiveCar work on the board in carPortDic. All three place cars through Seat, which takes the
 * lowest position without a car. A car id of 0 stands for an empty slot throughout.
 */
#include "data/record_board.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/insertion_ordered_map.hpp"
#include "data/table_records.hpp"
#include "data/user_record.hpp"
#include "platform/system/log.hpp"

namespace data {
namespace {

/// Position → car id (0 for an empty slot), in the order the slots were first listed.
using Board = InsertionOrderedMap<int, int>;

bool OnBoard(int position) { return position >= 0 && position < UserRecord::kCarPortCount; }

bool HoldsCar(const Board& board, int position) {
    const int* carId = board.Find(position);
    return carId && *carId != 0;
}

/// Puts the car on the lowest position that holds none, listing the position
/// when the board had not; none when every position holds a car.
std::optional<int> Seat(Board& board, int carId) {
    for (int position = 0; position < UserRecord::kCarPortCount; ++position) {
        if (HoldsCar(board, position)) continue;
        // Fills a slot listed as empty or adds one that was not listed; either way the position
        // held no car, so none is overwritten.
        board[position] = carId;
        return position;
    }
    return std::nullopt;
}

/// A car that lost its slot, and why, for the problem that tells where it went.
struct Unseated {
    int carId;
    std::string why;
};

std::string WhereItWent(const std::string& why, int carId, std::optional<int> position) {
    const std::string car = "car " + std::to_string(carId);
    if (!position) return why + ": " + car + " waits off the board, every position holds a car";
    return why + ": " + car + " moves to position " + std::to_string(*position);
}

bool IsKnown(const std::vector<Car>& cars, int carId) {
    return std::ranges::any_of(cars, [carId](const Car& car) { return car.id == carId; });
}

}  // namespace

std::vector<std::string> MakeBoardConsistent(UserData& record) {
    std::vector<std::string> problems;
    std::vector<Unseated> unseated;
    // Only notes the car; it is seated after the whole list is read. Seated at once, it could take
    // a position that a later slot lists for its own car.
    const auto unseat = [&](const UserData::CarPort& slot, std::string why) {
        if (slot.carId == 0) {
            problems.push_back(why + ", empty: it is left out");
        } else {
            unseated.push_back({slot.carId, std::move(why)});
        }
    };
    Board board;
    for (std::size_t i = 0; i < record.carPortList.size(); ++i) {
        const UserData::CarPort& slot = record.carPortList[i];
        const std::string where = "carPortList[" + std::to_string(i) + "]";
        const std::string position = std::to_string(slot.pos);
        if (!OnBoard(slot.pos)) {
            unseat(slot, where + " is at position " + position + ", off the board");
            continue;
        }
        int* listed = board.Find(slot.pos);
        if (!listed) {
            board[slot.pos] = slot.carId;
        } else if (*listed == 0 && slot.carId != 0) {
            *listed = slot.carId;
            problems.push_back(where + " lists position " + position + " again: its car " +
                               std::to_string(slot.carId) + " takes it, the first listing was empty");
        } else {
            unseat(slot, where + " lists position " + position + " again");
        }
    }
    // From the slots (0, 5), (0, 7) and (1, 2), car 7 is left over here and goes to position 2, as
    // 0 and 1 hold cars.
    for (const Unseated& car : unseated) {
        const std::optional<int> position = Seat(board, car.carId);
        if (!position) record.waitingCarList.push_back(car.carId);
        problems.push_back(WhereItWent(car.why, car.carId, position));
    }
    // The list can be emptied only now, since the first loop reads its slots by reference; it is
    // rebuilt in the order the positions were first listed.
    record.carPortList.clear();
    for (const auto& [position, carId] : board) record.carPortList.emplace_back(position, carId);
    return problems;
}

void SeatCarsTheTableKnows(UserRecord& record, const std::vector<Car>& cars) {
    std::vector<int>& waiting = record.userData.waitingCarList;
    for (auto& [position, carId] : record.carPortDic) {
        if (carId == 0 || IsKnown(cars, carId)) continue;
        rt::Log::Error("Car " + std::to_string(carId) + " on position " + std::to_string(position) +
                       " is not in the car table; it waits off the board until a table knows it.");
        // carId refers to the board's own entry, so the exchange empties the slot, which stays
        // listed, and passes the old id to the waiting list.
        waiting.push_back(std::exchange(carId, 0));
    }
    // This pass comes second so that a waiting car the table knows can take a position just freed.
    // Cars that find no place, or are unknown, keep their order in the list.
    std::vector<int> stillWaiting;
    for (const int carId : waiting) {
        const std::optional<int> position = IsKnown(cars, carId) ? Seat(record.carPortDic, carId) : std::nullopt;
        if (position) {
            rt::Log::Info("Car " + std::to_string(carId) + " waited off the board and takes position " +
                          std::to_string(*position) + ".");
        } else {
            stillWaiting.push_back(carId);
        }
    }
    waiting = std::move(stillWaiting);
}

std::optional<int> GiveCar(UserRecord& record, int carId) {
    // The id is not compared with the car table here; SeatCarsTheTableKnows does that.
    const std::optional<int> position = Seat(record.carPortDic, carId);
    if (!position) record.userData.waitingCarList.push_back(carId);
    return position;
}

}  // namespace data
