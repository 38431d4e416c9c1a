// The board as the record keeps it: made consistent when it is loaded, and
// checked against the car table once that is in, never losing a car.
#include "data/record_board.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table_records.hpp"
#include "data/user_record.hpp"
#include "support/captured_log.hpp"

namespace data {
namespace {

using Slot = UserData::CarPort;

// Position pos holds car 10 + pos, so the ids run from 10 to 21. None is 0, the mark of an empty
// slot, and none is the 9 that the full-board case adds.
std::vector<Slot> FullBoard() {
    std::vector<Slot> board;
    for (int pos = 0; pos < 12; ++pos) board.emplace_back(pos, 10 + pos);
    return board;
}

// The record is repaired in place and one line is returned per repair. In the case with position
// 14, car 5 goes to position 1, the lowest one holding no car, and takes over that empty slot
// rather than adding a third entry.
TEST(MakeBoardConsistent, GivesEveryCarOneOfTheTwelvePositionsOrTheWaitingList) {
    struct Case {
        const char* story;
        std::vector<Slot> stored;
        std::vector<Slot> board;
        std::vector<int> waiting;
        std::vector<std::string> problems;
    };
    std::vector<Slot> fullPlusOne = FullBoard();
    // Car 15 already holds position 5 and no other position is empty, so car 9 can only go to the
    // waiting list.
    fullPlusOne.emplace_back(5, 9);
    const Case cases[] = {
        {"a consistent board stays as it is", {{0, 3}, {1, 0}, {2, 5}}, {{0, 3}, {1, 0}, {2, 5}}, {}, {}},
        {"a position past the board", {{0, 3}, {1, 0}, {14, 5}}, {{0, 3}, {1, 5}}, {},
         {"carPortList[2] is at position 14, off the board: car 5 moves to position 1"}},
        {"a negative position", {{-1, 7}, {0, 0}}, {{0, 7}}, {},
         {"carPortList[0] is at position -1, off the board: car 7 moves to position 0"}},
        {"two cars on one position: the first keeps it", {{0, 3}, {0, 4}, {1, 0}}, {{0, 3}, {1, 4}}, {},
         {"carPortList[1] lists position 0 again: car 4 moves to position 1"}},
        {"the free position was never listed", {{0, 3}, {0, 4}}, {{0, 3}, {1, 4}}, {},
         {"carPortList[1] lists position 0 again: car 4 moves to position 1"}},
        {"a car over an empty listing takes it", {{2, 0}, {2, 6}}, {{2, 6}}, {},
         {"carPortList[1] lists position 2 again: its car 6 takes it, the first listing was empty"}},
        {"an empty slot off the board", {{0, 3}, {20, 0}}, {{0, 3}}, {},
         {"carPortList[1] is at position 20, off the board, empty: it is left out"}},
        {"a full board", fullPlusOne, FullBoard(), {9},
         {"carPortList[12] lists position 5 again: car 9 waits off the board, every position holds a car"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        UserData record;
        record.carPortList = c.stored;
        // Emptied explicitly, so that a car found waiting afterwards was put there by the call.
        record.waitingCarList = {};
        // This has to come before the two checks below, as it is the call that changes the lists
        // they read.
        EXPECT_EQ(MakeBoardConsistent(record), c.problems);
        EXPECT_EQ(record.carPortList, c.board);
        EXPECT_EQ(record.waitingCarList, c.waiting);
    }
}

class SeatCarsTest : public ::testing::Test {
protected:
    // The table knows cars 1 to 3 only, and all twelve positions start at 0, which means empty. A
    // test then sets just the positions it needs.
    SeatCarsTest() {
        for (int id : {1, 2, 3}) cars_.emplace_back().id = id;
        for (int pos = 0; pos < 12; ++pos) record_.carPortDic[pos] = 0;
    }

    rt::testing::CapturedLog log_;
    std::vector<Car> cars_;
    UserRecord record_;
};

TEST_F(SeatCarsTest, ACarTheTableDoesNotKnowLeavesItsPositionForTheWaitingList) {
    record_.carPortDic[2] = 99;
    // A negative id is an unknown car like 99, not an empty slot, so it must also reach the
    // waiting list instead of vanishing.
    record_.carPortDic[5] = -4;
    record_.carPortDic[6] = 3;
    SeatCarsTheTableKnows(record_, cars_);
    EXPECT_EQ(*record_.carPortDic.Find(2), 0);
    EXPECT_EQ(*record_.carPortDic.Find(5), 0);
    EXPECT_EQ(*record_.carPortDic.Find(6), 3);
    // The waiting list follows the board's order: position 2 is cleared before position 5.
    EXPECT_EQ(record_.userData.waitingCarList, (std::vector<int>{99, -4}));
    EXPECT_EQ(log_.LinesStartingWith("Car 99 on position 2 is not in the car table").size(), 1u);
}

TEST_F(SeatCarsTest, AWaitingCarTheTableKnowsTakesTheLowestFreePosition) {
    record_.carPortDic[0] = 1;
    // Car 99 stands first but is unknown to the table. It has to stay in the list without blocking
    // car 2 behind it.
    record_.userData.waitingCarList = {99, 2};
    SeatCarsTheTableKnows(record_, cars_);
    // Position 0 is taken by car 1, so 1 is the lowest free position.
    EXPECT_EQ(*record_.carPortDic.Find(1), 2);
    EXPECT_EQ(record_.userData.waitingCarList, std::vector<int>{99});
    EXPECT_EQ(log_.LinesStartingWith("Car 2 waited off the board and takes position 1").size(), 1u);
}

TEST_F(SeatCarsTest, AWaitingCarKeepsWaitingWhileEveryPositionHoldsACar) {
    // The reference binding writes into the board itself. The same car id may stand on several
    // positions, so twelve times car 1 is a full board.
    for (auto& [pos, carId] : record_.carPortDic) carId = 1;
    record_.userData.waitingCarList = {2};
    SeatCarsTheTableKnows(record_, cars_);
    EXPECT_EQ(record_.userData.waitingCarList, std::vector<int>{2});
    for (const auto& [pos, carId] : record_.carPortDic) EXPECT_EQ(carId, 1) << pos;
}

}  // namespace
}  // namespace data
