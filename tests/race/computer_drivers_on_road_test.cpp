// The computer drivers on the game's own segments: a full grid of one kind of
// driver through one turn. A weak driver's mistakes show (it hooks late, lets
// go early, swings wide), yet most of the grid comes out of every kind of turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "platform/system/random.hpp"
#include "race/driver_templates.hpp"
#include "race_field_fixture.hpp"
#include "support/race_test_world.hpp"
#include "support/ref_targets.hpp"

namespace race_test {
namespace {

constexpr int kStraight = static_cast<int>(RoadTypes::Straight);
constexpr int kFinish = static_cast<int>(RoadTypes::Finish);
/// The segment of the one turn: the grid has left the start segment well before it.
constexpr std::size_t kTurnIndex = 5;
constexpr int kGridCars = CarFactory::kGridSlotCount;
/// Most of the grid: a weak field loses a car or two to a turn, never the bulk of it.
constexpr int kMostOfTheGrid = kGridCars - 2;

struct TurnCase {
    const char* name;
    RoadTypes turn;
    DriverTypes driver;
    /// The guide driver's skill; the timer driver has none.
    float difficulty = 0;

    friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

class ComputerDriversOnRoadTest : public RaceFieldTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    /// Straights, the turn, straights to the finish; a full grid of the case's drivers.
    void LineUpTheGrid() {
        Level().roadArr = {kStraight, kStraight, kStraight, kStraight, kStraight, static_cast<int>(GetParam().turn),
                           kStraight, kStraight, kStraight, kFinish};
        Level().ai = std::vector<int>(kGridCars - 1, 0);
        RefreshRaceAndWait();
        DriverTemplate driver = factory->drivers[static_cast<std::size_t>(GetParam().driver)];
        std::get<AIControlInput>(driver).Difficulty = GetParam().difficulty;
        for (Car* car : rt::testing::Targets(factory->carList)) car->SetDriver(CopyDriver(driver));
        racing->StartRace();
        host.started = true;
    }
    /// Runs until every car has come out of the turn or wrecked; the cars that came out.
    int CarsOutOfTheTurn() {
        const int after = roads->ActiveRoads().at(kTurnIndex + 1)->RoadCount();
        auto out = [after](const Car* car) { return !car->IsDeath && car->RacingStats().RoadIndex >= after; };
        auto settled = [&] {
            return std::ranges::all_of(rt::testing::Targets(factory->carList),
                                       [&](const Car* car) { return car->IsDeath || out(car); });
        };
        EXPECT_TRUE(world.RunUntil(settled, 60 * 30)) << "every car comes out or wrecks";
        return static_cast<int>(std::ranges::count_if(rt::testing::Targets(factory->carList), out));
    }
};

TEST_P(ComputerDriversOnRoadTest, MostOfAWeakGridComesOutOfTheTurn) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        rt::Random::Shared().Seed(seed);
        LineUpTheGrid();
        EXPECT_GE(CarsOutOfTheTurn(), kMostOfTheGrid) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ComputerDriversOnRoadTest,
    ::testing::Values(TurnCase{"WeakGuideDriverHalfTurn", RoadTypes::RightHalfTurn, DriverTypes::SmartAI},
                      TurnCase{"WeakGuideDriverFullTurn", RoadTypes::LeftFullTurn, DriverTypes::SmartAI},
                      TurnCase{"WeakGuideDriverBackTurn", RoadTypes::RightBackTurn, DriverTypes::SmartAI},
                      TurnCase{"TimerDriverHalfTurn", RoadTypes::LeftHalfTurn, DriverTypes::NormalAI},
                      TurnCase{"TimerDriverFullTurn", RoadTypes::RightFullTurn, DriverTypes::NormalAI},
                      TurnCase{"TimerDriverBackTurn", RoadTypes::LeftBackTurn, DriverTypes::NormalAI}),
    CaseName<TurnCase>);

}  // namespace
}  // namespace race_test
