// The record's working maps: iteration in first-insertion order, stable values.
#include "data/insertion_ordered_map.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace data {
namespace {

// Checks the map through indexing, TryEmplace, lookup, copying and clearing. Order and values are
// compared together by flattening the map into a list of pairs.
std::vector<std::pair<int, int>> Pairs(const InsertionOrderedMap<int, int>& map) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [key, value] : map) pairs.emplace_back(key, value);
    return pairs;
}

TEST(InsertionOrderedMap, IteratesInTheOrderKeysWereFirstAdded) {
    InsertionOrderedMap<int, int> map;
    map[7] = 1;
    map[2] = 2;
    map[9] = 3;
    map[2] = 4;  // a new value keeps the key's place
    EXPECT_EQ(Pairs(map), (std::vector<std::pair<int, int>>{{7, 1}, {2, 4}, {9, 3}}));
    EXPECT_EQ(map.Size(), 3u);
}

TEST(InsertionOrderedMap, TryEmplaceAddsOnlyWhenMissing) {
    InsertionOrderedMap<int, int> map;
    EXPECT_TRUE(map.TryEmplace(4, 40).second);
    auto [value, added] = map.TryEmplace(4, 99);
    EXPECT_FALSE(added);
    EXPECT_EQ(value, 40);
    EXPECT_EQ(map.Find(5), nullptr);
    EXPECT_TRUE(map.Contains(4));
}

TEST(InsertionOrderedMap, ValuesStayPutWhileTheMapGrows) {
    InsertionOrderedMap<int, int> map;
    // The reference is taken before 999 more keys go in and is written after them. If growth moved
    // the values, the write would miss the map's own value and the lookup would not give -5.
    int& first = map[0];
    for (int key = 1; key < 1000; ++key) map[key] = key;
    first = -5;
    EXPECT_EQ(*map.Find(0), -5);
}

TEST(InsertionOrderedMap, CopiesAreIndependentAndClearEmpties) {
    InsertionOrderedMap<int, int> map;
    map[3] = 30;
    map[1] = 10;
    // Declared empty first, so that the next line runs copy assignment and not the copy
    // constructor.
    InsertionOrderedMap<int, int> copy;
    copy = map;
    map[3] = 0;
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_EQ(Pairs(copy), (std::vector<std::pair<int, int>>{{3, 30}, {1, 10}}));
    // Lookup is checked besides iteration, because a lookup still tied to the cleared source would
    // not show in the line above.
    EXPECT_EQ(*copy.Find(1), 10);
}

}  // namespace
}  // namespace data
