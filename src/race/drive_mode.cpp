/*
 * Runs one race for a single car as a routine: wait for the tables, check the level and car, lay
 * the road, take a car from the pool, put it on the grid and start. From then on events drive it:
 * segments report the car entering, which moves the pin, extends the road and at the finish makes
 * the car skid to a stop. The car reports its wreck or standstill through the RaceHost interface,
 * and both lead to EndRace, which fixes the time and tells the owner.
 */
#include "race/drive_mode.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/input/input.hpp"
#include "platform/system/log.hpp"
#include "platform/core/world.hpp"
#include "race/autopilot.hpp"
#include "race/base_control_input.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/car_templates.hpp"
#include "race/drive_camera.hpp"
#include "race/level_and_car_check.hpp"
#include "race/racing_manager.hpp"
#include "race/target_pin.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"

namespace {

// The car stands where a race puts the player: in grid slot 0 on the start segment.
constexpr std::size_t kStartRoadIndex = RacingManager::kStartRoadIndex;

// Any finger on the screen holds the car; lifting every one lets go.
class TouchDriver final : public BaseControlInput {
public:
    bool IsPlayer() const override { return true; }
    void Drive(Car& car) override {
        const auto& touches = rt::Input::Of(car.GetWorld()).Touches();
        // Touches that have ended or been cancelled don't count even while they are still listed.
        // With two fingers down, lifting one keeps the hold.
        IsFlinging = std::ranges::any_of(touches, [](const rt::Touch& touch) {
            return touch.phase != rt::TouchPhase::Ended && touch.phase != rt::TouchPhase::Canceled;
        });
    }
};

}  // namespace

std::string DriveSummary::ToJson() const {
    return nlohmann::json{{"level", level},           {"finished", finished},
                          {"crashed", crashed},       {"seconds", seconds},
                          {"reachedRoad", reachedRoad}, {"levelRoads", levelRoads}}
        .dump();
}

Car* DriveMode::PlayerCar() const { return car_.Get(); }

DriveSummary DriveMode::Summary() const {
    DriveSummary summary;
    summary.level = settings.level;
    summary.finished = crossedFinishLine_;
    summary.crashed = crashed_;
    // Zero before the start, running during the race, and fixed at endTime_ once over_ is set.
    if (started_) summary.seconds = (over_ ? endTime_ : Now()) - startTime_;
    summary.reachedRoad = reachedRoad_;
    summary.levelRoads = roadCreator ? roadCreator->FinishRoadCount() + 1 : 0;
    return summary;
}

void DriveMode::Start() {
    // Comes before the routine, since cars find their host through RaceHost::Current() to report a
    // wreck or a stop.
    RaceHost::Install(*this);
    StartRoutine(RunRace());
}

rt::Routine DriveMode::RunRace() {
    co_await rt::WaitUntil{[] {
        const DataManager* data = DataManager::Instance();
        return data && data->init();
    }};
    if (!roadCreator) {
        rt::Log::Error("Drive: no road creator");
        co_return;
    }
    if (const auto missing = MissingLevelOrCar(*DataManager::Instance(), settings.level, settings.carId)) {
        rt::Log::Error("Drive: " + *missing);
        // This path skips EndRace, so onRaceOver isn't called and the race never counts as started
        // or over.
        if (onCannotStart) onCannotStart(*missing);
        co_return;
    }
    // Subscribed before GenerateRoads, so that segments created during that call get their entry
    // handler too.
    roadCreator->OnRoadCreated.Add(*this, [this](RoadObject& road) {
        road.OnCarEntered.Add(*this, [this](RoadObject& entered, Car& car) { OnCarEntered(entered, car); });
    });
    roadCreator->GenerateRoads(DataManager::Instance()->GetLevelByID(settings.level));
    // TakePlayerCar, PlaceOnGrid and StartRace index this segment without a check of their own, so
    // the race must not go on without it.
    if (roadCreator->ActiveRoads().size() <= kStartRoadIndex) {
        rt::Log::Error("Drive: level " + std::to_string(settings.level) + " has no start segment");
        EndRace();
        co_return;
    }
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    // An explicit car id is used as it is; a selected id below 1, or no profile, becomes car 1.
    Car* car = TakePlayerCar(settings.carId.value_or(std::max(1, profile ? profile->SelectedCarId() : 1)));
    if (!car) {
        EndRace();
        co_return;
    }
    car_ = car;
    PlaceOnGrid(*car);
    if (autopilot) autopilot->SetCar(car);
    if (camera) camera->target = &car->GetObject();
    StartRace();
}

Car* DriveMode::TakePlayerCar(int carId) {
    DataManager& data = *DataManager::Instance();
    const DataManager::Car& info = data.GetCarByID(carId);
    CarSetup setup;
    // Keeps the table's value inside the enum, so the search below has a family to find: a carType
    // of 9 becomes 5, and -1 becomes 0.
    setup.Type = static_cast<CarTypes>(std::clamp(info.carType, 0, static_cast<int>(CarTypes::NeonCar)));
    setup.Id = info.id;
    setup.skinId = info.id;

    const std::vector<CarTemplates> templates = MakeCarTemplates();
    const auto family = std::ranges::find(templates, setup.Type, &CarTemplates::Type);
    Quorvane::ObjectPooler* pooler = Quorvane::ObjectPooler::Instance();
    Quorvane::PoolableObject* copy = pooler ? pooler->GetPooledObject(family->Template.name) : nullptr;
    Car* car = copy ? copy->GetObject().GetComponent<Car>() : nullptr;
    if (!car) {
        rt::Log::Error("Drive: the pool has no free " + family->Template.name);
        return nullptr;
    }
    car->GetObject().SetParent(carsParent.Get());
    car->SetDriver(std::make_unique<TouchDriver>());
    car->GetObject().SetRotation(roadCreator->ActiveRoads()[kStartRoadIndex]->GetObject().Rotation());
    // The car takes its handling from the record's current level: the one driven.
    int& currentLevel = data.userData().curLvId;
    // Swapped in only for the ChangeSelectedCar call. With the player on level 7 and a drive on
    // level 3, the car reads 3 and the record is back at 7 right after.
    const int playersLevel = std::exchange(currentLevel, settings.level);
    car->ChangeSelectedCar(setup);
    currentLevel = playersLevel;
    car->RaceIndex = 0;
    car->DriverName = "You";
    car->SetNameAndPointer();
    return car;
}

void DriveMode::PlaceOnGrid(Car& car) {
    const rt::Object& start = roadCreator->ActiveRoads()[kStartRoadIndex]->GetObject();
    // Slot 0 is an offset from the start segment's position, taken for the level's scale.
    car.GetObject().SetPosition(start.Position() + CarFactory::GridFor(roadCreator->levelInfo.scale)[0]);
    car.GetObject().SetRotation(start.Rotation());
}

void DriveMode::StartRace() {
    Car& car = *car_;
    stopAllCar_ = false;
    car.SetLastEnteredRoad(roadCreator->ActiveRoads()[kStartRoadIndex].Get());
    UpdateActivePin(car);
    started_ = true;
    startTime_ = Now();
    car.FadeOutNameAndPointer();
    rt::Log::Info("Drive: level " + std::to_string(settings.level) + ", car " + std::to_string(car.CarDetails().Id) +
                  ", " + std::to_string(roadCreator->FinishRoadCount() + 1) + " segments" +
                  (autopilot ? ", autopilot" : ""));
}

// What the race controller does for every car entering a segment.
void DriveMode::OnCarEntered(RoadObject& road, Car& car) {
    car.SetLastEnteredRoad(&road);
    // The flag lets only the first finish entry through, as another StopCar would start a second
    // skid routine on the same car. StartRace clears it.
    if (road.GetRoadType() == RoadTypes::Finish && !stopAllCar_) {
        stopAllCar_ = true;
        if (Car* player = car_.Get()) player->StopCar();
    }
    // A car swinging keeps its pin, unless the pin is a back turn's.
    if (ShouldMoveTargetOnEntering(car)) UpdateActivePin(car);
    roadCreator->CheckToCreateNewRoad(road);
}

void DriveMode::UpdateActivePin(Car& car) {
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    if (roadCreator) ::UpdateActivePin(car, roadCreator->ActiveRoads());
}

void DriveMode::OnRacingStatsChanged(Car& car) {
    const int road = car.RacingStats().RoadIndex;
    // The mark only rises: reports of 3, 2, 3 log segment 3 once. It starts at 0, so segment 0
    // isn't logged.
    if (road <= reachedRoad_) return;
    reachedRoad_ = road;
    if (settings.logProgress) rt::Log::Info("Drive: segment " + std::to_string(road));
}

void DriveMode::OnPlayerWrecked() {
    // Set before EndRace, which logs the summary and calls onRaceOver, so both see the crash.
    crashed_ = true;
    EndRace();
}

void DriveMode::EndRace() {
    // The first ending wins: a later call neither moves endTime_ nor calls onRaceOver again.
    if (over_) return;
    over_ = true;
    // Must be set before Summary() is logged, because with over_ true the summary counts its
    // seconds up to endTime_.
    endTime_ = Now();
    rt::Log::Info("Drive: " + Summary().ToJson());
    if (onRaceOver) onRaceOver();
}

double DriveMode::Now() const { return GetWorld().Time().TimeSinceStart(); }
