// A car's life in the pool and its set-up: ready for a race on Init, reset
// for the next one on CleanUp, fitted with a driver and a car setup in
// between, and the segments and pin it keeps track of. How it drives, what it
// runs into, how it looks, and its wreck and finish each have a file of their
// own (car_motion, car_contacts, car_tyre_marks, car_looks,
// car_wreck_and_finish).
#include "race/car.hpp"

#include <algorithm>
#include <string>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/system/log.hpp"
#include "race/game_settings.hpp"
#include "race/pin.hpp"
#include "race/race_layers.hpp"
#include "race/rope.hpp"
#include "road/road_object.hpp"

namespace {

constexpr float kTopSpeedBonus = 0.2f;

// Each clamp of the handling reads max(min, min(max, value)), so a table whose
// bounds cross still gives its minimum.
float ClampHandling(float value, float min, float max) { return std::max(min, std::min(max, value)); }

}  // namespace

// ---- pool hooks -------------------------------------------------------------

void Car::Init() {
    isRaceOver_ = false;
    IsDeath = false;
    if (rope) rope->GetObject().SetActive(true);
    racingStats_ = {0, 0, static_cast<float>(GetWorld().Time().TimeSinceStart() * 1000)};
    // A copy back from an earlier race still moves, and may turn, as it last did.
    rt::Rigidbody2D& body = Body();
    body.SetType(rt::BodyType::Dynamic);
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    body.SetFreezeRotation(true);
    SetPhysicsLayer(race_layers::kCar);
    HideNameAndPointer();
    difficultyMultiplier_ =
        1 + kTopSpeedBonus * GameSettings::Current().RankFactor(CarUserDataManager::PlayerRank());
}

void Car::CleanUp() {
    showTutorialCount_ = 0;
    SetVisible(bodyGo_, false);
    SetVisible(trailGo_, false);
    CurrentRank = 0;
    SetNormalCar();
    PinChanged();
    RemoveWheelTrails();
    driftCorrectionDirection_ = {};
    ClearWreck();
    SetSmokeRate(0);
    isDrifting_ = false;
    lastPinRoad_.Reset();
    driver_.reset();
    if (Pin* pin = activePin_.Get()) pin->DetachFromJoint(RaceIndex);
    activePin_.Reset();
    GetObject().SetPosition({0, 0, 0});
    GetObject().SetRotation(0);
    // Back on the lower level, pictures included, so the next race starts there.
    ChangeSortingLayerOfCar(race_layers::kCar);
    PlaceShadow();
}

// Back in the pool or destroyed with its scene, the car ends its lesson.
void Car::OnDisable() {
    PoolableObject::OnDisable();
    EndTutorial();
}

// ---- set-up -----------------------------------------------------------------

void Car::SetDriver(std::unique_ptr<BaseControlInput> driver) {
    driver_ = std::move(driver);
    RestoreOpacity();
    if (rope) rope->SetIsPlayer(IsPlayer());
}

void Car::ChangeSelectedCar(const CarSetup& carDetails) {
    DataManager* data = DataManager::Instance();
    if (!data) {
        rt::Log::Error("Car: no DataManager for the car setup");
        return;
    }
    const DataManager::Car& carInfo = data->GetCarByID(carDetails.Id);
    const DataManager::Level& level = data->GetLevelByID(data->userData().curLvId);
    const DataManager::Base& base = data->baseConfig();
    defaultVelocity = ClampHandling(carInfo.velocity * level.fVelocity, base.minVelocity, base.maxVelocity);
    turnValue = ClampHandling(carInfo.turnValue * level.fTurnValue, base.minTurnValue, base.maxTurnValue);
    angleTurnValue =
        ClampHandling(carInfo.angleTurnValue * level.fAngleTurnValue, base.minAngleTurnValue, base.maxAngleTurnValue);
    angleTurnBackValue = ClampHandling(carInfo.angleTurnBackValue * level.fAngleTurnBackValue,
                                       base.minAngleTurnBackValue, base.maxAngleTurnBackValue);
    Body().SetMass(carInfo.mass);

    carDetails_ = carDetails;
    WearSkin(data->GetCarByID(carDetails_.skinId));
}

void Car::SetPhysicsLayer(std::string_view layerName) {
    const int layer = rt::Physics2D::Of(GetWorld()).Layers().IndexOf(layerName);
    if (layer < 0) {
        rt::Log::Error("Car: no physics layer \"" + std::string(layerName) + "\" (InstallRaceLayers not called?)");
        return;
    }
    GetObject().SetLayer(layer);
}

// ---- what it keeps track of -------------------------------------------------

RoadObject* Car::CurrentRoad() const { return currentRoad_.Get(); }

RoadObject* Car::LastEnteredRoad() const { return lastEnteredRoad_.Get(); }

void Car::SetLastEnteredRoad(RoadObject* road) { lastEnteredRoad_ = road; }

RoadObject* Car::LastPinRoad() const { return lastPinRoad_.Get(); }

void Car::SetLastPinRoad(RoadObject* road) { lastPinRoad_ = road; }

Pin* Car::TargetPin() const {
    const RoadObject* road = LastPinRoad();
    return road ? road->Pin : nullptr;
}

rt::Rigidbody2D& Car::Body() const { return *Cached(body_); }
