// What a drop does, from where the car came from and what its picture last touched.
#include <gtest/gtest.h>

#include <string>

#include "yard/drop_rules.hpp"

namespace {

using yard::DecideDrop;
using yard::Drop;
using yard::DropOutcome;

// Feeds single drops to the decision function and compares the one outcome it returns; no yard or
// scene is built. Most cases use guide step 3, where ordinary play applies, and the last four use
// step 1, where merging and selling still work but a swap or a move sends the car back. The
// constant is the highest car in each case, the one that has nothing above it to merge into.
constexpr int kTop = 36;

// Members of the drop that a case leaves out keep their defaults, which is how an empty target
// slot is written: it has no car id. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct DropCase {
    std::string name;
    Drop drop;
    DropOutcome outcome;
};

class DropRulesTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRulesTest, DecidesTheOutcome) { EXPECT_EQ(DecideDrop(GetParam().drop), GetParam().outcome); }

// Several cases fix which rule wins. Car 7 from slot 4 onto slot 4 has equal ids but returns, so
// the own slot outweighs the merge. Car 36 onto 36 returns because 36 is the top. An abandoned
// drop returns even over the sell area. Car 7 onto 3 swaps at step 3, while 2 onto 1 returns at
// step 1.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropRulesTest,
    ::testing::Values(
        DropCase{"EqualCarsMerge", {.fromSlot = 0, .fromCarId = 7, .toSlot = 4, .toCarId = 7, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Merge},
        DropCase{"TheLastCarDoesNotMerge",
                 {.fromSlot = 0, .fromCarId = kTop, .toSlot = 4, .toCarId = kTop, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Return},
        DropCase{"UnequalCarsSwap", {.fromSlot = 0, .fromCarId = 7, .toSlot = 4, .toCarId = 3, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Swap},
        DropCase{"AnEmptySlotTakesTheCar", {.fromSlot = 0, .fromCarId = 7, .toSlot = 4, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Move},
        DropCase{"TheSellAreaSells", {.fromSlot = 0, .fromCarId = 7, .toSlot = std::nullopt, .overSellArea = true, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Sell},
        DropCase{"TheOwnSlotTakesItBack", {.fromSlot = 4, .fromCarId = 7, .toSlot = 4, .toCarId = 7, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Return},
        DropCase{"NoAreaTouchedReturns", {.fromSlot = 4, .fromCarId = 7, .toSlot = std::nullopt, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Return},
        DropCase{"AnAbandonedDropReturnsEvenOverTheSellArea",
                 {.fromSlot = 0, .fromCarId = 7, .toSlot = std::nullopt, .overSellArea = true, .abandoned = true, .guideStep = 3, .topCarId = kTop},
                 DropOutcome::Return},
        DropCase{"LearningToMergeRefusesASwap",
                 {.fromSlot = 0, .fromCarId = 2, .toSlot = 4, .toCarId = 1, .guideStep = 1, .topCarId = kTop},
                 DropOutcome::Return},
        DropCase{"LearningToMergeRefusesAMove", {.fromSlot = 0, .fromCarId = 1, .toSlot = 4, .guideStep = 1, .topCarId = kTop},
                 DropOutcome::Return},
        DropCase{"LearningToMergeMerges", {.fromSlot = 2, .fromCarId = 1, .toSlot = 1, .toCarId = 1, .guideStep = 1, .topCarId = kTop},
                 DropOutcome::Merge},
        DropCase{"LearningToMergeSells", {.fromSlot = 2, .fromCarId = 1, .toSlot = std::nullopt, .overSellArea = true, .guideStep = 1, .topCarId = kTop},
                 DropOutcome::Sell}),
    [](const ::testing::TestParamInfo<DropCase>& test) { return test.param.name; });

}  // namespace
