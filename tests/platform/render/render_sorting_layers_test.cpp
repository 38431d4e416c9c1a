// Sorting layers: the game's order, lookups by name, and orders the game sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sorting_layers.hpp"
#include "support/captured_log.hpp"

namespace rt::testing {
namespace {

// Checks the table that turns sorting layer names into ids and ids into drawing ranks. A known
// name keeps its id when the order changes, while its rank follows the current order; a greater
// rank draws later, on top. A name or id the table does not know falls back to Default. Each test
// builds its own table, so an order set in one does not reach another.
TEST(SortingLayersTest, TheGamesOrderDrawsEachRoadLevelUnderItsCars) {
    SortingLayers layers;
    EXPECT_EQ(layers.Order(), (std::vector<std::string>{"Background", "Default", "Road", "Shadow", "Car", "OverRoad",
                                                         "OverCar", "Effects", "Foreground"}));
    auto rank = [&](const char* name) { return layers.RankOf(layers.IdOf(name)); };
    EXPECT_LT(rank("Road"), rank("Car"));
    EXPECT_LT(rank("Car"), rank("OverRoad"));
    EXPECT_LT(rank("OverRoad"), rank("OverCar"));
    EXPECT_LT(rank("OverCar"), rank("Effects"));
    EXPECT_EQ(layers.NameOf(layers.IdOf("OverCar")), "OverCar");
    EXPECT_EQ(layers.IdOf("Default"), SortingLayers::kDefaultId);
}

TEST(SortingLayersTest, AnUnknownNameIsDefaultAndLoggedOnce) {
    CapturedLog log;
    SortingLayers layers;
    EXPECT_EQ(layers.IdOf("Cars"), SortingLayers::kDefaultId);
    EXPECT_EQ(layers.IdOf("Cars"), SortingLayers::kDefaultId);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().at(0).find("Cars"), std::string::npos);
    EXPECT_EQ(layers.NameOf(99), "Default");
    EXPECT_EQ(layers.RankOf(99), layers.RankOf(SortingLayers::kDefaultId));
}

TEST(SortingLayersTest, ANewOrderKeepsTheIdsOfKnownNames) {
    SortingLayers layers;
    const int car = layers.IdOf("Car"), road = layers.IdOf("Road");
    // Default is missing from this list, and the table puts it first by itself.
    layers.SetOrder({"Car", "Road", "Sky"});

    EXPECT_EQ(layers.Order(), (std::vector<std::string>{"Default", "Car", "Road", "Sky"}));
    // Car and Road trade ranks but keep their ids, so an id held from before still means the same
    // layer.
    EXPECT_EQ(layers.IdOf("Car"), car);
    EXPECT_EQ(layers.IdOf("Road"), road);
    EXPECT_GT(layers.RankOf(road), layers.RankOf(car));
    EXPECT_NE(layers.IdOf("Sky"), SortingLayers::kDefaultId);

    CapturedLog log;
    EXPECT_EQ(layers.IdOf("OverCar"), SortingLayers::kDefaultId);  // left out of the order
    EXPECT_EQ(log.Lines().size(), 1u);
    // A dropped layer ranks as Default. This lookup is of another unknown name, so the log is
    // counted before it.
    EXPECT_EQ(layers.RankOf(layers.IdOf("Effects")), layers.RankOf(SortingLayers::kDefaultId));

    // A repeated name keeps its first place, and Default stays where the list puts it.
    layers.SetOrder({"Road", "Default", "Road"});
    EXPECT_EQ(layers.Order(), (std::vector<std::string>{"Road", "Default"}));
}

}  // namespace
}  // namespace rt::testing
