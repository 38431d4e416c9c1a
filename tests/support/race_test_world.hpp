#pragma once
// A small race scene for the car tests: the game's tables loaded from the
// packed copies, the race layers, a pool with a few cars, joints and tyre
// marks (and any rows a test adds), a race host that records what the cars
// tell it, and hand-built road segments whose pins and exits sit exactly
// where a test wants them.
//
// One physics step per frame, so a frame's physics and frame hooks pair up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"
#include "race/base_control_input.hpp"
#include "race/car.hpp"
#include "race/car_templates.hpp"
#include "race/pin.hpp"
#include "race/pin_joint.hpp"
#include "race/race_host.hpp"
#include "race/race_layers.hpp"
#include "race/target_pin.hpp"
#include "race/wheel_trail.hpp"
#include "race/wheel_trail_template.hpp"
#include "road/road_object.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace race_test {

/// Names a parameterised case by its `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

/// Holds exactly when the test says so.
class ScriptedDriver : public BaseControlInput {
public:
    explicit ScriptedDriver(bool player) : player_(player) {}
    bool hold = false;
    bool IsPlayer() const override { return player_; }
    void Drive(Car&) override { IsFlinging = hold; }

private:
    bool player_;
};

/// Writes down what the cars report; moves target pins along `roads`.
class RecordingHost : public RaceHost {
public:
    bool started = true;
    int crossedFinishLine = 0, wrecked = 0, stopped = 0, pinUpdates = 0, statsChanges = 0;
    std::vector<rt::Ref<RoadObject>> roads;

    bool IsStarted() const override { return started; }
    void OnPlayerCrossedFinishLine() override { ++crossedFinishLine; }
    void OnPlayerWrecked() override { ++wrecked; }
    void OnPlayerStopped() override { ++stopped; }
    void UpdateActivePin(Car& car) override {
        ++pinUpdates;
        ::UpdateActivePin(car, roads);
    }
    void OnRacingStatsChanged(Car&) override { ++statsChanges; }
};

/// A segment of a chosen kind; a turn with a pin is mirrored by a negative x scale.
class TestSegment : public RoadObject {
public:
    RoadTypes type = RoadTypes::Straight;
    RoadTypes GetRoadType() const override { return type; }
};

class RaceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    /// `morePoolRows` join the pool's rows before it starts.
    explicit RaceTest(std::vector<Quorvane::ObjectPoolItem> morePoolRows = {}) {
        world.Time().SetFixedDeltaTime(kFrame);
        world.SetHeadlessFrameSeconds(kFrame);
        InstallRaceLayers(world);
        pooler = &world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        for (CarTypes family : {CarTypes::NormalCar, CarTypes::LightningCar}) {
            rt::Template car = CarTemplate(family);
            std::string kind = car.name;
            pooler->ItemsToPool.push_back({std::move(car), std::move(kind), 2, {}, false});
        }
        pooler->ItemsToPool.push_back(Quorvane::ObjectPoolItem::Of<PinJoint>(PinJointTemplate(), 3));
        pooler->ItemsToPool.push_back(Quorvane::ObjectPoolItem::Of<WheelTrail>(WheelTrailTemplate(1), 6, "1"));
        for (Quorvane::ObjectPoolItem& row : morePoolRows) pooler->ItemsToPool.push_back(std::move(row));
        data = &world.CreateObject("DataManager").AddComponent<DataManager>();
        profile = &world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
        RaceHost::Install(host);
        const bool loaded = world.RunUntil([this] { return data->init(); }, 600);
        EXPECT_TRUE(loaded) << "the packed tables load";
    }
    void TearDown() override { errors_.Check(); }
    ~RaceTest() override { RaceHost::Withdraw(host); }

    /// A car of the family from the pool, with a scripted driver and car `carId`'s setup.
    Car& TakeCar(bool player, rt::Vec2 at = {}, float rotation = 0, int carId = 1,
                 CarTypes family = CarTypes::NormalCar) {
        auto* copy = pooler->GetPooledObject(CarTemplate(family).name);
        Car& car = *copy->GetObject().GetComponent<Car>();
        car.GetObject().SetParent(nullptr);
        car.SetDriver(std::make_unique<ScriptedDriver>(player));
        car.GetObject().SetPosition({at, 0});
        car.GetObject().SetRotation(rotation);
        CarSetup setup;
        setup.Type = family;
        setup.Id = carId;
        setup.skinId = carId;
        car.ChangeSelectedCar(setup);
        return car;
    }
    static ScriptedDriver& DriverOf(Car& car) { return *static_cast<ScriptedDriver*>(car.Driver()); }

    /// A segment at `at` heading `rotation` (its end point there too), next on the road.
    TestSegment& Segment(RoadTypes type, rt::Vec2 at = {}, float rotation = 0) {
        rt::Object& root = world.CreateObject("segment");
        root.SetTag("Road");
        root.SetPosition({at, 0});
        root.SetRotation(rotation);
        auto& segment = root.AddComponent<TestSegment>();
        segment.type = type;
        rt::Object& end = world.CreateObject("EndPoint", &root);
        segment.EndPoint = &end;
        segment.SetRoadCount(static_cast<int>(host.roads.size()));
        host.roads.push_back(&segment);
        return segment;
    }
    /// A turn at the origin heading `rotation`, its pin at `pinAt` (world), its exit
    /// heading the z rotation `exitRotation` (a right turn from heading up by default).
    TestSegment& Turn(rt::Vec2 pinAt, float rotation = 0, bool mirrored = false, float exitRotation = -90) {
        TestSegment& turn = Segment(mirrored ? RoadTypes::LeftHalfTurn : RoadTypes::RightHalfTurn, {}, rotation);
        rt::Object& pinObject = world.CreateObject("Pin", &turn.GetObject());
        pinObject.AddComponent<rt::SpriteRenderer>();
        turn.Pin = &pinObject.AddComponent<Pin>();
        if (mirrored) turn.GetObject().SetLocalScale({-1, 1, 1});
        pinObject.SetPosition({pinAt, 0});
        turn.EndPoint->SetRotation(exitRotation);
        return turn;
    }

    void Frames(int count) { world.RunFrames(count); }
    static rt::Vec2 PositionOf(const Car& car) { return car.GetObject().Position().xy(); }

    rt::testing::FailOnLoggedErrors errors_;  // and quiet: nothing else is printed
    rt::testing::ScopedSandbox sandbox_{"race"};
    RecordingHost host;
    rt::World world;
    Quorvane::ObjectPooler* pooler = nullptr;
    DataManager* data = nullptr;
    CarUserDataManager* profile = nullptr;
};

}  // namespace race_test
