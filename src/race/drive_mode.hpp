#pragma once
// A developer's race: one level's road, one player car on the start grid and a
// camera that follows it, with no yard, countdown or rivals. The race starts
// as soon as the tables are in. Holding the mouse button or any finger holds
// the car; with the autopilot a perfect player holds and lets go for you.
// The race ends when the car has skidded to a stop after the finish or hit a
// wall; Summary() tells how it went.
//
// The scene it joins must hold the game's ObjectPooler, DataManager and
// CarUserDataManager; the app puts the drive's scene together.

#include <functional>
#include <optional>
#include <string>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "race/race_host.hpp"

namespace rt {
class Object;
}  // namespace rt

class Autopilot;
class Car;
class DriveCamera;
class RoadCreator;
class RoadObject;

struct DriveSettings {
    int level = 1;
    /// The car to drive; none: the player's selected car (car 1 for a new player).
    std::optional<int> carId;
    bool autopilot = false;
    /// A log line for every segment the car reaches.
    bool logProgress = true;
};

struct DriveSummary {
    int level = 0;
    /// The player's car crossed the finish line.
    bool finished = false;
    bool crashed = false;
    /// Game seconds from the start to the end of the race (or until now).
    double seconds = 0;
    /// The furthest segment reached and the segments laid for the level.
    int reachedRoad = 0;
    int levelRoads = 0;

    /// One line of JSON.
    std::string ToJson() const;
};

class DriveMode : public Quorvane::BaseBehaviour, public RaceHost {
public:
    DriveSettings settings;
    // Scene references.
    rt::Ref<RoadCreator> roadCreator;
    rt::Ref<rt::Object> carsParent;
    /// Follows the car once it is on the grid; may be missing.
    rt::Ref<DriveCamera> camera;
    /// Drives the car when the settings ask for it; may be missing.
    rt::Ref<Autopilot> autopilot;
    /// Called once when the race is over.
    std::function<void()> onRaceOver;
    /// Called instead of the start when the tables have no such level or car.
    std::function<void(const std::string& problem)> onCannotStart;

    Car* PlayerCar() const;
    bool IsOver() const { return over_; }
    DriveSummary Summary() const;

    // RaceHost.
    bool IsStarted() const override { return started_ && !over_; }
    void OnPlayerCrossedFinishLine() override { crossedFinishLine_ = true; }
    void OnPlayerWrecked() override;
    void OnPlayerStopped() override { EndRace(); }
    void UpdateActivePin(Car& car) override;
    void OnRacingStatsChanged(Car& car) override;

    void Start() override;

private:
    rt::Routine RunRace();
    Car* TakePlayerCar(int carId);
    void PlaceOnGrid(Car& car);
    void StartRace();
    void OnCarEntered(RoadObject& road, Car& car);
    void EndRace();
    double Now() const;

    rt::Ref<Car> car_;
    bool started_ = false;
    bool over_ = false;
    bool stopAllCar_ = false;
    bool crossedFinishLine_ = false;
    bool crashed_ = false;
    double startTime_ = 0;
    double endTime_ = 0;
    int reachedRoad_ = 0;
};
