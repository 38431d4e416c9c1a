#include "race/racing_manager.hpp"

#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/target_pin.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "services/sound_manager.hpp"

void RacingManager::Awake() {
    if (!roadCreator) roadCreator = GetWorld().FindObjectOfType<RoadCreator>(true);
    if (!roadCreator) {
        rt::Log::Error("RacingManager: no road creator to listen to");
        return;
    }
    roadCreator->OnRoadCreated.Add(*this, [this](RoadObject& road) { ListenTo(road); });
}

void RacingManager::Start() {
    if (roadCreator) roadCreator->GenerateRoads(IsMultiplayer());
    if (CarFactory* cars = CarFactory::Instance()) cars->GenerateMultipleCars();
}

// A segment's subscriptions end when it goes back to the pool.
void RacingManager::ListenTo(RoadObject& road) {
    road.OnCarEntered.Add(*this, [this](RoadObject& entered, Car& car) { OnCarEntered(entered, car); });
}

void RacingManager::RefreshRace() {
    if (roadCreator) roadCreator->GenerateRoads(IsMultiplayer());
    StartCarGeneration();
}

void RacingManager::StartCarGeneration() {
    CarFactory* cars = CarFactory::Instance();
    if (!cars) return;
    // A field still being made belongs to the race being replaced.
    StopRoutine(generation_);
    cars->ClearCars();
    generation_ = StartRoutine(cars->CarGenerationRoutine());
}

void RacingManager::StartRace() {
    stopAllCar = false;
    Car* player = PlayerCar();
    RoadObject* startRoad = StartRoad();
    if (!player || !startRoad) {
        rt::Log::Error("RacingManager: a race needs the player's car and the start road");
        return;
    }
    LineUpFieldOn(*startRoad);
    player->SetLastEnteredRoad(startRoad);
    UpdateActivePin(*player);
}

RoadObject* RacingManager::StartRoad() const {
    if (!roadCreator || roadCreator->ActiveRoads().size() <= kStartRoadIndex) return nullptr;
    return roadCreator->ActiveRoads()[kStartRoadIndex].Get();
}

// All in one frame: the same progress at the same time, ranked in the field's order.
void RacingManager::LineUpFieldOn(const RoadObject& startRoad) {
    if (const CarFactory* cars = CarFactory::Instance()) {
        for (const rt::Ref<Car>& car : cars->carList) {
            if (car) car->LineUpOn(startRoad);
        }
    }
}

void RacingManager::UpdateActivePin(Car& car) {
    if (roadCreator) ::UpdateActivePin(car, roadCreator->ActiveRoads());
}

void RacingManager::OnCarEntered(RoadObject& road, Car& car) {
    car.SetLastEnteredRoad(&road);
    // The first car of any driver to reach the finish stops the whole field.
    if (road.GetRoadType() == RoadTypes::Finish && !stopAllCar) StopAllCars();
    // A car still swinging round its pin keeps it as it enters further
    // segments; a back turn's pin is the exception.
    if (ShouldMoveTargetOnEntering(car)) UpdateActivePin(car);
    if (roadCreator) roadCreator->CheckToCreateNewRoad(road);
}

void RacingManager::StopAllCars() {
    stopAllCar = true;
    SoundManager::StopRunCarSound();
    if (const CarFactory* cars = CarFactory::Instance()) {
        for (const rt::Ref<Car>& car : cars->carList) {
            if (car) car->StopCar();
        }
    }
}

bool RacingManager::IsMultiplayer() const {
    const rt::SettingsStore* settings = rt::SettingsStore::Current();
    return !settings || settings->GetInt(MultiplayerConfigKey, 1) != 0;
}

void RacingManager::SetIsMultiplayer(bool isMultiplayer) {
    if (rt::SettingsStore* settings = rt::SettingsStore::Current()) {
        settings->SetInt(MultiplayerConfigKey, isMultiplayer ? 1 : 0);
    }
    StartCarGeneration();
    if (roadCreator) roadCreator->HideIndexPoints();
}

Car* RacingManager::PlayerCar() const {
    const CarFactory* cars = CarFactory::Instance();
    return cars ? cars->PlayerCar() : nullptr;
}
