// The labels over the start grid: however long a driver's name, it stays
// legible and meets neither a neighbour's name, the player's pointer nor a
// car, on the full-size grid and on the narrower one of a scaled-down road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "race/name_helper.hpp"
#include "race_field_fixture.hpp"
#include "support/race_test_world.hpp"
#include "support/scoped_measuring_device.hpp"

namespace race_test {
namespace {

struct GridCase {
    const char* name;
    float scale;

    friend void PrintTo(const GridCase& grid, std::ostream* out) { *out << grid.name; }
};

class GridLabelTest : public RaceFieldTest, public ::testing::WithParamInterface<GridCase> {
protected:
    /// The name of the list that stands widest in capitals, as a driver's name may be shown.
    static std::string WidestName(rt::WorldText& text) {
        std::string widest;
        float widestWidth = 0;
        for (std::string_view name : NameHelper::AllNames) {
            std::string capitals(name);
            std::ranges::transform(capitals, capitals.begin(), [](unsigned char c) { return std::toupper(c); });
            text.SetText(capitals);
            if (const float width = text.WorldBounds().Size().x; width > widestWidth) {
                widestWidth = width;
                widest = capitals;
            }
        }
        return widest;
    }

    struct Shown {
        std::string what;
        rt::Bounds box;
    };
    /// Every label over the grid and every car's picture.
    std::vector<Shown> LabelsAndCars() {
        std::vector<Shown> shown;
        for (std::size_t i = 0; i < factory->carList.size(); ++i) {
            Car& car = CarAt(i);
            const rt::Renderer& label = car.IsPlayer() ? static_cast<const rt::Renderer&>(*car.playerPointer)
                                                       : *car.driverNameText;
            shown.push_back({fmt::format("label of car {}", i), label.WorldBounds()});
            shown.push_back({fmt::format("car {}", i), car.carSR->WorldBounds()});
        }
        return shown;
    }

    rt::testing::ScopedMeasuringDevice device_;  // labels measure themselves with the real fonts
};

TEST_P(GridLabelTest, TheWidestNamesOfAFullGridStayLegibleAndApart) {
    Level().scale = GetParam().scale;
    Level().ai = {0, 1, 1, 2, 2, 1, 0, 1};
    RefreshRaceAndWait();
    ASSERT_EQ(factory->carList.size(), 9u) << "a full grid";
    const std::string widest = WidestName(*CarAt(1).driverNameText);
    for (std::size_t i = 1; i < factory->carList.size(); ++i) {
        CarAt(i).DriverName = widest;
        CarAt(i).SetNameAndPointer();
        EXPECT_GE(CarAt(i).driverNameText->CharacterSize(), 0.85f * Car::kNameCharacterSize)
            << widest << " on car " << i << " shrinks past legible";
    }
    const std::vector<Shown> shown = LabelsAndCars();
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const bool bothCars = a % 2 == 1 && b % 2 == 1;
            if (bothCars) continue;
            EXPECT_FALSE(shown[a].box.Intersects(shown[b].box)) << shown[a].what << " meets " << shown[b].what;
        }
    }
}

TEST_F(GridLabelTest, APooledCarsNextNameStandsFullSizeAgain) {
    Level().ai = {1};
    RefreshRaceAndWait();
    Car& car = CarAt(1);
    car.DriverName = WidestName(*car.driverNameText);
    car.SetNameAndPointer();
    ASSERT_LT(car.driverNameText->CharacterSize(), Car::kNameCharacterSize) << "the widest name shrinks";
    car.DriverName = "Ada";
    car.SetNameAndPointer();
    EXPECT_FLOAT_EQ(car.driverNameText->CharacterSize(), Car::kNameCharacterSize);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLabelTest,
                         ::testing::Values(GridCase{"FullSize", 1}, GridCase{"ScaledDown", 0.8f}),
                         CaseName<GridCase>);

}  // namespace
}  // namespace race_test
