#pragma once
// Prepares and referees a race: rebuilds the road and the field for the
// selected level, starts the race, and hears every car entering a road
// segment, to move its target pin on, to stop the whole field when the first
// car reaches the finish, and to let the road grow ahead.
//
// It listens to the road creator from its creation, so the scene sets
// roadCreator before the manager wakes (without one it takes the scene's).
// When it first becomes active it builds the selected level's road and field
// at once, so that a race stands behind the car yard.
//
// The mode switch chooses between racing against the level's computer
// drivers (how many, possibly none, is up to the level) and racing alone;
// the choice is kept in the settings store, against drivers until the
// player chooses otherwise.

#include <string_view>

#include "foundation/scene_singleton.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "race/start_grid.hpp"

class Car;
class RoadCreator;
class RoadObject;

class RacingManager : public Quorvane::SceneSingleton<RacingManager> {
public:
    /// The settings key under which the mode switch's choice is kept (1 or 0).
    static constexpr std::string_view MultiplayerConfigKey = "MultiplayerConfigKey";
    /// The road creator's initial road, where the player's car starts.
    static constexpr int kStartRoadIndex = start_grid::kRoadIndex;

    rt::Ref<RoadCreator> roadCreator;
    /// The finish has been reached and every car was told to stop.
    bool stopAllCar = false;

    /// Rebuilds the road and the field for the selected level.
    void RefreshRace();
    /// At the end of the countdown: the field lines up on the start segment
    /// and the player's car takes its first target.
    void StartRace();
    /// Moves the car's target pin on along the active road.
    void UpdateActivePin(Car& car);

    /// Against computer drivers: what the settings store keeps, true when it keeps nothing.
    bool IsMultiplayer() const;
    /// Keeps the choice and rebuilds the field.
    void SetIsMultiplayer(bool isMultiplayer);
    Car* PlayerCar() const;
    /// The segment the grid stands on; null until the road is laid.
    RoadObject* StartRoad() const;

    void Awake() override;
    void Start() override;

private:
    void ListenTo(RoadObject& road);
    void OnCarEntered(RoadObject& road, Car& car);
    void StopAllCars();
    void LineUpFieldOn(const RoadObject& startRoad);
    void StartCarGeneration();

    rt::RoutineHandle generation_;
};
