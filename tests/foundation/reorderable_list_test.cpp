/*
 * Checks that the list keeps insertion order and shows the same contents through indexing,
 * iteration and its public List vector. The tests start with plain ints and end with
 * ReorderableListLevel holding RoadLevelDetails entries. Each test builds its own list, so none
 * relies on another.
 */
#include "foundation/reorderable_list.hpp"
#include "foundation/road_level_details.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvane {
namespace {

TEST(ReorderableList, StartsEmpty) {
    const ReorderableList<int> list;
    EXPECT_TRUE(list.List.empty());
    EXPECT_EQ(list.begin(), list.end());
}

TEST(ReorderableList, AddsReadsAndWritesInOrder) {
    ReorderableList<int> list;
    list.Add(3);
    list.Add(1);
    list.Add(2);
    list[1] = 7;
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 7);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{3, 7, 2}));
}

TEST(ReorderableList, RemoveTakesOnlyTheFirstOccurrence) {
    ReorderableList<int> list;
    for (int value : {1, 2, 1, 3}) list.Add(value);
    // Of 1, 2, 1, 3 only the 1 at index 0 goes; the later one stays.
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(list.List, (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(list.Remove(9));
    EXPECT_EQ(list.List, (std::vector<int>{2, 1, 3}));
}

TEST(ReorderableListLevel, HoldsRoadLevels) {
    ReorderableListLevel levels;
    levels.Add({rt::Color::Black(), rt::Color::White(), 5, 100});
    levels.Add({rt::Color(0.2f, 0.3f, 0.4f), rt::Color::Black(), 8, 250});
    int spawns = 0;
    for (const RoadLevelDetails& level : levels) spawns += level.SpawnCount;
    EXPECT_EQ(spawns, 13);
    EXPECT_EQ(levels[1].PointToChange, 250);
    // The value to remove is read from the list itself; the entry with spawn count 8 then moves to
    // index 0.
    EXPECT_TRUE(levels.Remove(levels[0]));
    EXPECT_EQ(levels[0].SpawnCount, 8);
}

}  // namespace
}  // namespace Quorvane
