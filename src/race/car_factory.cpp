#include "race/car_factory.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/system/log.hpp"
#include "platform/core/object.hpp"
#include "platform/system/random.hpp"
#include "race/camera_2d_follow.hpp"
#include "race/car.hpp"
#include "race/game_settings.hpp"
#include "race/name_helper.hpp"
#include "race/race_camera_framing.hpp"
#include "race/race_host.hpp"
#include "race/race_layers.hpp"
#include "race/race_profiler.hpp"
#include "race/racing_manager.hpp"
#include "road/road_object.hpp"

namespace {

// A computer car that would look like the player's wears one of the ten
// cars below it instead.
constexpr int kReskinRange = 10;

DataManager* ReadyTables() {
    DataManager* data = DataManager::Instance();
    return data && data->init() ? data : nullptr;
}

// The profile's car setups once the tables are in; a scene that gives the
// store none gets one per car of the table, kept in the profile.
ReorderableListCar* EnsureCarSetups() {
    CarUserDataManager* profile = CarUserDataManager::Instance();
    const DataManager* data = ReadyTables();
    if (!profile || !data) return nullptr;
    if (profile->carDetails.List.empty()) profile->carDetails = CarSetupsFromTable(data->tables);
    return &profile->carDetails;
}

// The setup of car n is entry n - 1.
CarSetup* SetupOf(int carId) {
    ReorderableListCar* setups = EnsureCarSetups();
    if (!setups) return nullptr;
    if (carId < 1 || carId > static_cast<int>(setups->List.size())) {
        rt::Log::Error("CarFactory: no car setup for car " + std::to_string(carId));
        return nullptr;
    }
    return &(*setups)[static_cast<std::size_t>(carId - 1)];
}

const data::Level& SelectedLevel(const DataManager& data, const CarUserDataManager& profile) {
    return data.GetLevelByID(profile.SelectedLevelId());
}

// Rows of the grid this far apart leave room for two lines of names.
constexpr float kRowsApartForRaisedLabels = 2.5f;

float RowPitch(const CarFactory::Grid& grid) {
    float pitch = std::numeric_limits<float>::max();
    for (const rt::Vec3& a : grid) {
        for (const rt::Vec3& b : grid) {
            if (const float apart = std::abs(a.y - b.y); apart > 0) pitch = std::min(pitch, apart);
        }
    }
    return pitch;
}

// Names side by side would run into each other, so every other car along a
// row moves its label out of line: raised over its neighbours' where the
// rows stand far enough apart, else hung under its own car.
Car::LabelPlace LabelPlaceOnGrid(const CarFactory::Grid& grid, int slot) {
    const rt::Vec3 place = grid[static_cast<std::size_t>(slot)];
    const auto toTheLeft =
        std::ranges::count_if(grid, [place](rt::Vec3 other) { return other.y == place.y && other.x < place.x; });
    if (toTheLeft % 2 == 0) return Car::LabelPlace::Over;
    return RowPitch(grid) >= kRowsApartForRaisedLabels ? Car::LabelPlace::Raised : Car::LabelPlace::Under;
}

// A computer car never looks like the player's own.
void Reskin(CarSetup& setup, int selectedCarId) {
    if (setup.Id == selectedCarId) {
        setup.skinId = rt::Random::Shared().Range(std::max(1, selectedCarId - kReskinRange),
                                                  std::max(1, selectedCarId - 1));
    } else {
        setup.skinId = setup.Id;
    }
    setup.ForgetImage();
}

bool RanksAhead(const Car* a, const Car* b) {
    const RacingStatDetails& x = a->RacingStats();
    const RacingStatDetails& y = b->RacingStats();
    if (x.RoadIndex != y.RoadIndex) return x.RoadIndex > y.RoadIndex;
    if (x.RoadTriggerCount != y.RoadTriggerCount) return x.RoadTriggerCount > y.RoadTriggerCount;
    return x.EnterTime < y.EnterTime;
}

}  // namespace

const CarFactory::Grid& CarFactory::GridFor(float levelScale) {
    return levelScale > kScaledDownRoad ? BEGIN_POSITIONS : BEGIN_POSITIONS_SCALE;
}

Car* CarFactory::PlayerCar() const { return playerCar_.Get(); }

// ---- the field -----------------------------------------------------------------

rt::Routine CarFactory::CarGenerationRoutine() {
    if (!ReadyTables()) co_return;
    OnFieldGeneration.Invoke();
    if (camera2DFollow) camera2DFollow->GetObject().SetLocalPosition(kCameraLocalPosition);
    UpdatePlayerCar();
    names.clear();
    const std::vector<int> carIds = ComputerCarIds();
    // The race controller runs this routine, so the factory may be gone when it resumes.
    const rt::Ref<CarFactory> self(this);
    for (std::size_t i = 0; i < carIds.size(); ++i) {
        GenerateComputerCar(carIds[i], static_cast<int>(i) + 1);
        co_await rt::WaitSeconds{rt::Random::Shared().Range(kMinGenerationWait, kMaxGenerationWait)};
        if (!self) co_return;
    }
    co_await rt::NextFrame{};
}

void CarFactory::GenerateMultipleCars() {
    if (!ReadyTables()) return;
    UpdatePlayerCar();
    const std::vector<int> carIds = ComputerCarIds();
    for (std::size_t i = 0; i < carIds.size(); ++i) GenerateComputerCar(carIds[i], static_cast<int>(i) + 1);
}

// The `ai` entries are steps below the player's car and take the free slots;
// the `npc` entries are car ids, and a level gives no more than the grid holds.
// A player who chose to race alone gets none.
std::vector<int> CarFactory::ComputerCarIds() const {
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    const DataManager* data = ReadyTables();
    if (!profile || !data) return {};
    if (const RacingManager* race = RacingManager::Instance(); race && !race->IsMultiplayer()) return {};
    const data::Level& level = SelectedLevel(*data, *profile);
    const int selectedCarId = profile->SelectedCarId();
    std::vector<int> carIds;
    for (const int stepsBelow : level.ai) {
        if (static_cast<int>(carIds.size()) + 1 >= kGridSlotCount) break;
        carIds.push_back(std::max(1, selectedCarId - stepsBelow));
    }
    carIds.insert(carIds.end(), level.npc.begin(), level.npc.end());
    return carIds;
}

Car* CarFactory::GenerateComputerCar(int carId, int slot) {
    if (slot >= kGridSlotCount) {
        rt::Log::Error("CarFactory: no grid slot left for car " + std::to_string(carId));
        return nullptr;
    }
    CarSetup* setup = SetupOf(carId);
    if (!setup) return nullptr;
    Reskin(*setup, CarUserDataManager::Instance()->SelectedCarId());
    const DriverTypes driver = DecideDriver();
    const float difficulty = DecideDifficulty();
    Car* car = GenerateCar(*setup, driver, difficulty);
    if (car) PlaceOnGrid(*car, slot);
    return car;
}

void CarFactory::UpdatePlayerCar() {
    if (!EnsureCarSetups()) return;
    CarUserDataManager& profile = *CarUserDataManager::Instance();
    CarSetup* setup = profile.GetCurrentCarSetup();
    if (!setup) {
        rt::Log::Error("CarFactory: no car setup for the selected car " + std::to_string(profile.SelectedCarId()));
        return;
    }
    if (Car* previous = PlayerCar()) {
        std::erase(carList, rt::Ref<Car>(previous));
        previous->Deactivate();
    }
    setup->skinId = setup->Id;
    setup->ForgetImage();
    playerCar_ = GenerateCar(*setup, DriverTypes::Player, 0);
    Car* player = PlayerCar();
    if (!player) return;
    PlaceOnGrid(*player, 0);
    if (cameraFraming) cameraFraming->Frame(*player);
}

Car* CarFactory::GenerateCar(const CarSetup& setup, DriverTypes driver, float difficulty) {
    const auto family = std::ranges::find(carTemplates, setup.Type, &CarTemplates::Type);
    if (family == carTemplates.end()) {
        rt::Log::Error("CarFactory: no car template for car type " + std::to_string(static_cast<int>(setup.Type)));
        return nullptr;
    }
    Quorvane::ObjectPooler* pooler = Quorvane::ObjectPooler::Instance();
    Quorvane::PoolableObject* copy = pooler ? pooler->GetPooledObject(family->Template.name) : nullptr;
    Car* car = copy ? copy->GetObject().GetComponent<Car>() : nullptr;
    if (!car) {
        rt::Log::Error("CarFactory: the pool has no free " + family->Template.name);
        if (copy) copy->Deactivate();
        return nullptr;
    }
    rt::Object& object = car->GetObject();
    object.SetParent(carsParent.Get());
    DriverTemplate fitted = drivers[static_cast<std::size_t>(driver)];
    if (auto* computer = std::get_if<AIControlInput>(&fitted)) computer->Difficulty = difficulty;
    car->SetDriver(CopyDriver(fitted));
    object.SetRotation(carStartingPoint ? carStartingPoint->Rotation() : 0);
    car->ChangeSelectedCar(setup);
    car->RaceIndex = static_cast<int>(carList.size());
    carList.push_back(car);
    car->DriverName = NameHelper::GetNameExcept(names);
    names.push_back(car->DriverName);
    car->SetNameAndPointer();
    return car;
}

std::unique_ptr<BaseControlInput> CarFactory::GetDriver(DriverTypes type) const {
    return CopyDriver(drivers[static_cast<std::size_t>(type)]);
}

DriverTypes CarFactory::DecideDriver() {
    return rt::Random::Shared().Value() < kSmartDriverChance ? DriverTypes::SmartAI : DriverTypes::NormalAI;
}

// The better the player, the stronger the field: the range slides from
// [MinimumLower, MinimumHigher] at rank 0 to [MaximumLower, MaximumHigher] at the top rank.
float CarFactory::DecideDifficulty() {
    const GameSettings& settings = GameSettings::Current();
    const float t = settings.RankFactor(CarUserDataManager::PlayerRank());
    const float low =
        settings.MinimumLowerDifficulty + (settings.MaximumLowerDifficulty - settings.MinimumLowerDifficulty) * t;
    const float high =
        settings.MinimumHigherDifficulty + (settings.MaximumHigherDifficulty - settings.MinimumHigherDifficulty) * t;
    return rt::Random::Shared().Range(low, high);
}

void CarFactory::PlaceOnGrid(Car& car, int slot) const {
    const CarUserDataManager* profile = CarUserDataManager::Instance();
    const DataManager* data = ReadyTables();
    const float scale = profile && data ? SelectedLevel(*data, *profile).scale : 1;
    const rt::Vec3 start = carStartingPoint ? carStartingPoint->Position() : rt::Vec3{};
    car.PlaceLabel(LabelPlaceOnGrid(GridFor(scale), slot));
    car.GetObject().SetPosition(start + GridFor(scale)[static_cast<std::size_t>(slot)]);
    // The road creator keeps its level from one road to the next, so a road
    // laid after one with an odd number of back turns starts on the upper
    // level: the car stands on its grid's level from the countdown on.
    const RacingManager* race = RacingManager::Instance();
    if (const RoadObject* startRoad = race ? race->StartRoad() : nullptr) {
        car.ChangeSortingLayerOfCar(race_layers::CarLevelOn(startRoad->GetSortingLayerName()));
    }
}

// ---- the race ------------------------------------------------------------------

void CarFactory::OnGameStart() {
    playerCarProgress = 0;
    for (const rt::Ref<Car>& car : carList) {
        if (car) car->FadeOutNameAndPointer();
    }
}

void CarFactory::OnRaceFinish() {
    OnRankingEnded.Invoke();
    isRacingPanelInitialized = false;
}

void CarFactory::UpdateRacingStats() {
    const RaceHost* race = RaceHost::Current();
    if (!race || !race->IsStarted()) return;
    Car* player = PlayerCar();
    if (!isRacingPanelInitialized && player && OnRankingStarted.HasHandlers()) {
        OnRankingStarted.Invoke(*player);
        isRacingPanelInitialized = true;
    }
    const std::vector<Car*> ranking = GetCurrentRanking();
    for (std::size_t place = 0; place < ranking.size(); ++place) ranking[place]->CurrentRank = static_cast<int>(place);
    OnRankingChanged.Invoke(ranking, player);
}

std::vector<Car*> CarFactory::GetCurrentRanking() const {
    const RaceProfileScope profile(RacePart::Ranking);
    std::vector<Car*> ranking;
    ranking.reserve(carList.size());
    for (const rt::Ref<Car>& car : carList) {
        if (Car* alive = car.Get()) ranking.push_back(alive);
    }
    std::ranges::stable_sort(ranking, RanksAhead);
    return ranking;
}

void CarFactory::ClearCars() {
    for (const rt::Ref<Car>& car : std::exchange(carList, {})) {
        if (car) car->Deactivate();
    }
    playerCar_.Reset();
}
