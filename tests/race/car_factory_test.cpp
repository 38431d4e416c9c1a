// Making the field: who races, in what picture, on which grid slot, with
// which driver and how strong.
#include <gtest/gtest.h>

#include <set>

#include "data/config_tables.hpp"
#include "platform/system/random.hpp"
#include "race/ai_control_input.hpp"
#include "race/car_setup_list.hpp"
#include "race_field_fixture.hpp"
#include "support/race_test_world.hpp"
#include "support/ref_targets.hpp"

namespace race_test {
namespace {

// The ai numbers are steps down from the player's car, not car ids. With car 3 as the player's, 0
// gives car 3, 1 gives car 2, and 5 would reach -2 but is held at car 1.
TEST_F(RaceFieldTest, ComputerCarsRaceTheCarsBelowThePlayersAndNeverWearItsPicture) {
    Level().ai = {0, 1, 5};
    Level().npc = {};
    RefreshRaceAndWait();

    struct Expected {
        int id, skinId;
    };
    // Row 0 is the player in its own skin 3. The computer car in row 1 shares id 3 but must show
    // skin 1, or the two would look alike on the road; cars 2 and 1 keep the skin of their own id.
    const Expected expected[] = {{3, 3}, {3, 1}, {2, 2}, {1, 1}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        Car& car = CarAt(i);
        EXPECT_EQ(car.CarDetails().Id, expected[i].id) << "car " << i;
        EXPECT_EQ(car.CarDetails().skinId, expected[i].skinId) << "car " << i;
        EXPECT_EQ(car.RaceIndex, static_cast<int>(i));
        EXPECT_EQ(car.IsPlayer(), i == 0);
    }
    EXPECT_EQ(factory->PlayerCar(), &CarAt(0));
}

TEST_F(RaceFieldTest, TheNpcCarsFollowTheAiCarsOnTheGrid) {
    Level().scale = 1;
    Level().ai = {1, 2};
    // Unlike ai, npc holds car ids as they stand: 5 and 6 come out as cars 5 and 6, while ai 1 and
    // 2 come out as 3 - 1 = 2 and 3 - 2 = 1.
    Level().npc = {5, 6};
    RefreshRaceAndWait();
    const int ids[] = {3, 2, 1, 5, 6};
    for (std::size_t slot = 0; slot < std::size(ids); ++slot) {
        Car& car = CarAt(slot);
        EXPECT_EQ(car.CarDetails().Id, ids[slot]);
        EXPECT_TRUE(OnSlot(car, CarFactory::BEGIN_POSITIONS, slot)) << "slot " << slot;
        EXPECT_EQ(car.GetObject().Rotation(), factory->carStartingPoint->Rotation());
        EXPECT_EQ(car.GetObject().Parent(), factory->carsParent);
    }
}

TEST_F(RaceFieldTest, AiEntriesBeyondTheNineGridSlotsAreSkipped) {
    // Eleven entries and the player would make twelve cars. The player takes one of the nine
    // slots, so eight entries get a car and three get none.
    Level().ai = {0, 1, 1, 2, 2, 1, 0, 1, 2, 1, 0};
    Level().npc = {};
    // Clearing first makes the count that of the next call alone. GenerateMultipleCars fills the
    // field within the call, so no frames are run before the check, unlike the routine behind
    // RefreshRace.
    factory->ClearCars();
    factory->GenerateMultipleCars();
    EXPECT_EQ(factory->carList.size(), 9u);
}

TEST_F(RaceFieldTest, TheComputerDriversOfAFieldHaveDistinctNames) {
    Level().ai = {0, 1, 1, 2, 2, 1, 0, 1};
    Level().npc = {};
    RefreshRaceAndWait();
    std::set<std::string> names;
    // Index 0 is the player, whose name is not drawn for a computer driver, so it is left out here
    // and by the - 1 below. The set drops repeats, so one shared name among the eight drivers
    // would make it smaller than eight.
    for (std::size_t i = 1; i < factory->carList.size(); ++i) names.insert(CarAt(i).DriverName);
    EXPECT_EQ(names.size(), factory->carList.size() - 1);
}

struct GridCase {
    const char* name;
    float scale;
    const CarFactory::Grid* grid;
};

class CarGridTest : public RaceFieldTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(CarGridTest, AScaledDownRoadUsesTheNarrowerGrid) {
    Level().scale = GetParam().scale;
    Level().ai = {1};
    Level().npc = {};
    RefreshRaceAndWait();
    EXPECT_TRUE(OnSlot(CarAt(0), *GetParam().grid, 0));
    EXPECT_TRUE(OnSlot(CarAt(1), *GetParam().grid, 1));
}

// The bound belongs to the narrow grid: 0.99 already uses BEGIN_POSITIONS_SCALE, while 0.995 still
// gets the full-size one.
INSTANTIATE_TEST_SUITE_P(ByScale, CarGridTest,
                         ::testing::Values(GridCase{"FullSize", 1, &CarFactory::BEGIN_POSITIONS},
                                           GridCase{"JustOverTheBound", 0.995f, &CarFactory::BEGIN_POSITIONS},
                                           GridCase{"OnTheBound", 0.99f, &CarFactory::BEGIN_POSITIONS_SCALE},
                                           GridCase{"Half", 0.5f, &CarFactory::BEGIN_POSITIONS_SCALE}),
                         CaseName<GridCase>);

TEST_F(RaceFieldTest, TheGenerationRoutinePausesBetweenComputerCars) {
    Level().ai = {1, 2, 1, 2};
    Level().npc = {};
    racing->RefreshRace();
    std::vector<double> madeAt;
    // The condition notes the time whenever the list has outgrown the times taken so far, one
    // entry per call. Five entries are the player and the four computer cars.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (factory->carList.size() > madeAt.size()) madeAt.push_back(world.Time().TimeSinceStart());
            return madeAt.size() == 5;
        },
        600));
    // Starting at 2 compares computer cars with each other; the gap between the player and the
    // first computer car is not held to these limits.
    for (std::size_t i = 2; i < madeAt.size(); ++i) {
        EXPECT_GE(madeAt[i] - madeAt[i - 1], CarFactory::kMinGenerationWait - 1e-4);
        // A wait can only be seen to end on a frame, so a car may show up to one frame later than
        // its wait ran out. The 1e-4 absorbs rounding in the summed times.
        EXPECT_LE(madeAt[i] - madeAt[i - 1], CarFactory::kMaxGenerationWait + kFrame + 1e-4);
    }
}

// The race controller runs the routine; the factory may go first.
TEST_F(RaceFieldTest, AFactoryDestroyedWhileMakingTheFieldMakesNoMoreCars) {
    Level().ai = {1, 2, 1, 2};
    Level().npc = {};
    racing->RefreshRace();
    // Two cars out of five means the routine is still waiting to make the other three when the
    // factory goes.
    ASSERT_TRUE(world.RunUntil([&] { return factory->carList.size() == 2; }, 600));
    world.Destroy(factory->GetObject());
    world.RunFrames(1);
    // Cars are counted in the world because the factory and its list are gone by now.
    const std::size_t carsMade = world.FindObjectsOfType<Car>().size();
    world.RunFrames(60);
    EXPECT_EQ(world.FindObjectsOfType<Car>().size(), carsMade);
}

TEST_F(RaceFieldTest, ANewFieldReturnsTheOldOneToThePool) {
    Level().ai = {1, 2};
    Level().npc = {};
    RefreshRaceAndWait();
    // Plain pointers are kept because the refresh below refills carList. They stay usable since a
    // car given back goes to the pool and is not destroyed.
    const std::vector<Car*> previous = rt::testing::Targets(factory->carList);
    RefreshRaceAndWait();
    EXPECT_EQ(factory->carList.size(), 3u);
    for (Car* car : previous) {
        // The projection takes the plain pointer out of each Ref, so the search compares cars and
        // not references.
        const bool reused = std::ranges::find(factory->carList, car, &rt::Ref<Car>::Get) != factory->carList.end();
        // The new field may draw the same copies from the pool again, so an old car is either in
        // the new list or idle. One that is in use but not listed would have leaked.
        EXPECT_TRUE(reused || !car->IsInUse());
    }
    // With no new field to take the cars up again, the stricter check holds: the old cars must all
    // be idle, and the player's car must be forgotten too.
    factory->ClearCars();
    EXPECT_TRUE(factory->carList.empty());
    EXPECT_EQ(factory->PlayerCar(), nullptr);
    for (Car* car : previous) EXPECT_FALSE(car->IsInUse());
}

TEST_F(RaceFieldTest, ANewPlayerCarReplacesTheOldOne) {
    Level().ai = {1};
    Level().npc = {};
    RefreshRaceAndWait();
    Car* old = factory->PlayerCar();
    profile->SetSelectedCarId(5);
    // Choosing a car only changes the profile; this call brings the choice to the field already
    // standing.
    factory->UpdatePlayerCar();
    ASSERT_NE(factory->PlayerCar(), nullptr);
    EXPECT_EQ(factory->PlayerCar()->CarDetails().Id, 5);
    // Counting over the whole list catches an old player car left in beside the new one, which
    // PlayerCar() alone would not show.
    EXPECT_EQ(std::ranges::count_if(factory->carList, [](const rt::Ref<Car>& car) { return car->IsPlayer(); }), 1);
    EXPECT_TRUE(old == factory->PlayerCar() || !old->IsInUse());
}

TEST_F(RaceFieldTest, ComputerDriversGetADifficultyFromThePlayersRange) {
    profile->SetCurrentRank(1);
    Level().ai = {0, 1, 1, 2, 2, 1, 0, 1};
    Level().npc = {};
    RefreshRaceAndWait();
    EXPECT_NE(dynamic_cast<PlayerControlInput*>(CarAt(0).Driver()), nullptr);
    for (std::size_t i = 1; i < factory->carList.size(); ++i) {
        const auto* driver = dynamic_cast<const AIControlInput*>(CarAt(i).Driver());
        // A failed pointer cast gives null, so this checks the driver's kind and must stop the
        // test before the pointer is used below.
        ASSERT_NE(driver, nullptr);
        EXPECT_GE(driver->Difficulty, 0.025f);
        EXPECT_LE(driver->Difficulty, 0.525f);
    }
}

TEST_F(RaceFieldTest, AComputerDriverIsSmartFourTimesInFiveAndNeverAnIdiot) {
    // A fixed seed repeats the same draws on each run, so the share checked below can't drift out
    // of its tolerance by chance.
    rt::Random::Shared().Seed(11);
    constexpr int kDraws = 20000;
    int smart = 0;
    for (int i = 0; i < kDraws; ++i) {
        const DriverTypes type = CarFactory::DecideDriver();
        ASSERT_TRUE(type == DriverTypes::SmartAI || type == DriverTypes::NormalAI);
        smart += type == DriverTypes::SmartAI;
    }
    // 0.015 allows 15700 to 16300 smart drivers. The spread to be expected for 20000 draws at 0.8
    // is about 0.003, so the limit is some five times that.
    EXPECT_NEAR(static_cast<double>(smart) / kDraws, 0.8, 0.015);
}

struct DifficultyCase {
    const char* name;
    int rank;
    float low, high;
};

class ComputerDifficultyTest : public RaceFieldTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(ComputerDifficultyTest, TheRangeSlidesUpWithThePlayersRank) {
    const DifficultyCase& c = GetParam();
    profile->SetCurrentRank(c.rank);
    rt::Random::Shared().Seed(5);
    // Starting at the opposite ends lets the first draw replace both values.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float difficulty = CarFactory::DecideDifficulty();
        lowest = std::min(lowest, difficulty);
        highest = std::max(highest, difficulty);
    }
    // The four checks hold the draws inside the range and also make them reach within 0.01 of both
    // ends. If draws are spread evenly over a width of 0.5, about 40 of the 2000 fall in either
    // end strip.
    EXPECT_GE(lowest, c.low - 1e-5f);
    EXPECT_LT(lowest, c.low + 0.01f);
    EXPECT_LE(highest, c.high + 1e-5f);
    EXPECT_GT(highest, c.high - 0.01f);
}

// The low end is rank / 40 and the high end lies 0.5 above it: rank 10 gives 0.25 to 0.75. Ranks
// above 20 count as 20, so 45 gives the same 0.5 to 1 as 20 and the difficulty stays at or below
// 1.
INSTANTIATE_TEST_SUITE_P(ByRank, ComputerDifficultyTest,
                         ::testing::Values(DifficultyCase{"NewPlayer", 1, 0.025f, 0.525f},
                                           DifficultyCase{"HalfWay", 10, 0.25f, 0.75f},
                                           DifficultyCase{"TopRank", 20, 0.5f, 1},
                                           DifficultyCase{"BeyondTheTop", 45, 0.5f, 1}),
                         CaseName<DifficultyCase>);

TEST_F(RaceFieldTest, EveryCarGetsAFreshCopyOfItsDriver) {
    auto first = factory->GetDriver(DriverTypes::SmartAI);
    auto& firstDriver = dynamic_cast<AIControlInput&>(*first);
    EXPECT_TRUE(firstDriver.IsSmart);
    // These values would show up in the second driver if both calls handed out the same object, or
    // if the first copy wrote back to its model.
    firstDriver.Difficulty = 0.9f;
    firstDriver.IsFlinging = true;
    auto second = factory->GetDriver(DriverTypes::SmartAI);
    EXPECT_EQ(dynamic_cast<AIControlInput&>(*second).Difficulty, 0);
    EXPECT_FALSE(second->IsFlinging);

    EXPECT_TRUE(factory->GetDriver(DriverTypes::Player)->IsPlayer());
    const auto idiotCopy = factory->GetDriver(DriverTypes::IdiotAI);
    const auto normalCopy = factory->GetDriver(DriverTypes::NormalAI);
    const auto& idiot = dynamic_cast<const AIControlInput&>(*idiotCopy);
    const auto& normal = dynamic_cast<const AIControlInput&>(*normalCopy);
    EXPECT_FALSE(idiot.IsSmart || normal.IsSmart) << "both drive by the timer";
    EXPECT_NE(idiot.WaitTime + idiot.PressTime, normal.WaitTime + normal.PressTime) << "on different beats";
}

TEST(CarSetupListTest, TheTableGivesOneSetupPerCarIdInOrder) {
    ConfigTables tables;
    tables.cars.resize(3);
    // 0 and 4 name families directly; 9 lies past the last one and is brought down to NeonCar.
    const int carTypes[] = {0, 4, 9};
    for (int i = 0; i < 3; ++i) {
        tables.cars[static_cast<std::size_t>(i)].id = i + 1;
        tables.cars[static_cast<std::size_t>(i)].carType = carTypes[i];
    }
    const ReorderableListCar setups = CarSetupsFromTable(tables);
    ASSERT_EQ(setups.List.size(), 3u);
    const CarTypes expected[] = {CarTypes::NormalCar, CarTypes::RainbowCar, CarTypes::NeonCar};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(setups[i].Id, static_cast<int>(i) + 1);
        // The table has no separate skin column in play here: a setup starts out wearing the skin
        // of its own id, and the field may change it later for a computer car.
        EXPECT_EQ(setups[i].skinId, setups[i].Id);
        EXPECT_EQ(setups[i].Type, expected[i]) << "an unknown family is clamped into range";
    }
}

// A bare world has no tables to make cars from. The call must then return with an empty list
// instead of failing.
TEST(CarFactoryWithoutTablesTest, MakesNoCars) {
    rt::World world;
    auto& factory = world.CreateObject("CarFactory").AddComponent<CarFactory>();
    factory.GenerateMultipleCars();
    EXPECT_TRUE(factory.carList.empty());
}

}  // namespace
}  // namespace race_test
