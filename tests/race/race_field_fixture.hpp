#pragma once
// A race scene for the field's tests: the packed tables, a profile, a small
// pool of every segment kind and car family (each row may grow), the road
// creator, the race controller and the car factory, and a race host that
// passes the cars' reports on to them as the game flow does. The grid's
// starting point follows the road's start segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/car_starting_point.hpp"
#include "race/race_host.hpp"
#include "race/race_layers.hpp"
#include "race/race_pool_rows.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "road/road_types.hpp"
#include "road/segment_templates.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace race_test {

class FieldHost : public RaceHost {
public:
    bool started = false;
    int stopped = 0;

    bool IsStarted() const override { return started; }
    void OnPlayerCrossedFinishLine() override {}
    void OnPlayerWrecked() override {}
    void OnPlayerStopped() override { ++stopped; }
    void UpdateActivePin(Car& car) override { RacingManager::Instance()->UpdateActivePin(car); }
    void OnRacingStatsChanged(Car&) override { CarFactory::Instance()->UpdateRacingStats(); }
};

class RaceFieldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kLevelId = 1;

    RaceFieldTest() {
        RaceHost::Install(host);
        world.Time().SetFixedDeltaTime(kFrame);
        world.SetHeadlessFrameSeconds(kFrame);
        InstallRaceLayers(world);
        AddPool();
        data = &world.CreateObject("DataManager").AddComponent<DataManager>();
        profile = &world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
        roads = &world.CreateObject("RoadCreator").AddComponent<RoadCreator>();
        racing = &world.CreateObject("RacingManager").AddComponent<RacingManager>();
        factory = &world.CreateObject("CarFactory").AddComponent<CarFactory>();
        factory->carsParent = &world.CreateObject("Cars");
        factory->carStartingPoint = &CreateCarStartingPoint(world, *roads);
        EXPECT_TRUE(world.RunUntil([this] { return data->init(); }, 600)) << "the packed tables load";
        profile->SetSelectedLevelId(kLevelId);
        profile->SetSelectedCarId(3);
        Level().roadArr = StraightRoad(12);
        Level().partDic.clear();
        Level().ai = {};
        Level().npc = {};
        world.RunFrames(1);  // the race controller lays its first road and field
    }
    ~RaceFieldTest() override { RaceHost::Withdraw(host); }
    void TearDown() override { errors_.Check(); }

    /// The selected level's record, for a test to reshape.
    data::Level& Level() {
        return *std::ranges::find(data->tables.levels, kLevelId, &data::Level::id);
    }
    static std::vector<int> StraightRoad(int segments) {
        return std::vector<int>(static_cast<std::size_t>(segments), static_cast<int>(RoadTypes::Straight));
    }
    /// Builds the selected level's road and field as a race does, and waits for the field.
    void RefreshRaceAndWait() {
        racing->RefreshRace();
        const std::size_t expected = 1 + std::min(Level().ai.size(), std::size_t{8}) + Level().npc.size();
        ASSERT_TRUE(world.RunUntil([&] { return factory->carList.size() == expected; }, 600));
        world.RunFrames(2);
    }
    Car& CarAt(std::size_t index) { return *factory->carList.at(index); }
    /// Whether the car stands on the grid slot.
    bool OnSlot(const Car& car, const CarFactory::Grid& grid, std::size_t slot) const {
        return rt::Distance(car.GetObject().Position(), Start() + grid[slot]) < 1e-4f;
    }
    rt::Vec3 Start() const { return factory->carStartingPoint->Position(); }
    /// The car drives into the segment, as its entry gate reports it.
    static void Enter(Car& car, RoadObject& road) {
        road.OnTriggerEnter2D(*car.GetObject().GetComponent<rt::Collider2D>());
    }

    rt::testing::FailOnLoggedErrors errors_;  // and quiet: nothing else is printed
    rt::testing::ScopedSandbox sandbox_{"field"};
    FieldHost host;
    rt::World world;
    DataManager* data = nullptr;
    CarUserDataManager* profile = nullptr;
    RoadCreator* roads = nullptr;
    RacingManager* racing = nullptr;
    CarFactory* factory = nullptr;

private:
    // Two of everything, grown on demand: a full field never waits for the pool.
    void AddPool() {
        auto& pooler = world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        pooler.ItemsToPool = RoadPoolRows();
        for (auto& row : CarPoolRows()) pooler.ItemsToPool.push_back(std::move(row));
        for (Quorvane::ObjectPoolItem& row : pooler.ItemsToPool) {
            row.AmountToPool = std::min(row.AmountToPool, 2);
            row.ShouldExpand = true;
        }
    }
};

}  // namespace race_test
