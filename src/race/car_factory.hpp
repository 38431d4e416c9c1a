#pragma once
// Makes the field of a race: the player's car from the selected car, the
// computer cars from the level's `ai` list (cars a few steps below the
// player's) and its `npc` list (fixed cars), each with a driver, a difficulty,
// a display name and a slot on the starting grid. It keeps the live ranking
// and tells the race HUD of it through its signals.
//
// The camera follower (the race starts it), the camera framing (told of each
// new player's car), the cars' parent and the starting point are scene
// references; any of them may be missing, and a race nobody listens to still
// runs. The car setups come from the profile store's list; a scene that gives
// the store none gets one built from the car table.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/scene_singleton.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"
#include "race/car_templates.hpp"
#include "race/driver_templates.hpp"
#include "race/driver_types.hpp"
#include "race/start_grid.hpp"

namespace rt {
class Object;
}  // namespace rt

class BaseControlInput;
class Camera2DFollow;
class Car;
class RaceCameraFraming;
struct CarSetup;

class CarFactory : public Quorvane::SceneSingleton<CarFactory> {
public:
    static constexpr int kGridSlotCount = start_grid::kSlotCount;
    using Grid = std::array<rt::Vec3, kGridSlotCount>;
    /// Grid slots as offsets from the starting point; slot 0 is the player's.
    static constexpr Grid BEGIN_POSITIONS{{{0, 1.5f, 0},
                                           {-1.1f, 1.5f, 0},
                                           {1.1f, 1.5f, 0},
                                           {0, -1.5f, 0},
                                           {-1.1f, -1.5f, 0},
                                           {1.1f, -1.5f, 0},
                                           {0, -4.5f, 0},
                                           {-1.1f, -4.5f, 0},
                                           {1.1f, -4.5f, 0}}};
    /// The narrower grid of a scaled-down road.
    static constexpr Grid BEGIN_POSITIONS_SCALE{{{-0.7f, 1, 0},
                                                 {0.7f, 1, 0},
                                                 {-0.7f, -1, 0},
                                                 {0.7f, -1, 0},
                                                 {-0.7f, -3, 0},
                                                 {0.7f, -3, 0},
                                                 {-0.7f, -5, 0},
                                                 {0.7f, -5, 0},
                                                 {0, -7, 0}}};
    /// Roads of a level scaled to this or less use the narrower grid.
    static constexpr float kScaledDownRoad = 0.99f;
    /// A computer driver is smart with this chance, else normal.
    static constexpr float kSmartDriverChance = 0.8f;
    /// The pause after each computer car the generation routine makes, seconds.
    static constexpr float kMinGenerationWait = 0.05f;
    static constexpr float kMaxGenerationWait = 0.2f;
    /// Where the camera follower sits under its parent.
    static constexpr rt::Vec3 kCameraLocalPosition{0, 0, -10};

    /// The grid for a level whose road has this scale.
    static const Grid& GridFor(float levelScale);

    // Scene references.
    rt::Ref<rt::Object> carsParent;
    /// Origin and rotation of the grid.
    rt::Ref<rt::Object> carStartingPoint;
    rt::Ref<Camera2DFollow> camera2DFollow;
    rt::Ref<RaceCameraFraming> cameraFraming;

    // What the race's progress displays listen to.
    /// A field is being made for the selected level: the progress bar starts empty.
    rt::Signal<> OnFieldGeneration;
    /// The first ranking of a race, before its first OnRankingChanged: the
    /// ranking display is set up around the player's car.
    rt::Signal<Car&> OnRankingStarted;
    /// The ranking changed while the race runs, leader first, with the player's
    /// car (null when it is gone). A handler may set playerCarProgress.
    rt::Signal<const std::vector<Car*>&, Car*> OnRankingChanged;
    /// The race ended: the ranking and progress displays go.
    rt::Signal<> OnRankingEnded;
    /// One per car family; a car is taken from the pool by its template's name.
    std::vector<CarTemplates> carTemplates = MakeCarTemplates();
    /// Indexed by DriverTypes.
    DriverTemplates drivers = MakeDriverTemplates();

    /// The cars of the race in the order made (index = RaceIndex).
    std::vector<rt::Ref<Car>> carList;
    /// The ranking display was set up for this race.
    bool isRacingPanelInitialized = false;
    /// Display names already given in this race, as shown.
    std::vector<std::string> names;
    /// The player's progress as the progress display last reported it.
    float playerCarProgress = 0;

    /// The player's car, or null.
    Car* PlayerCar() const;

    /// Makes the field with a short pause after each computer car; a routine
    /// for the race controller to run. It ends early if the factory is destroyed.
    rt::Routine CarGenerationRoutine();
    /// Makes the field at once (the race standing behind the car yard).
    void GenerateMultipleCars();
    /// Makes the player's car afresh from the selected car, in grid slot 0.
    void UpdatePlayerCar();
    /// A car from the pool with the setup and a fresh copy of the driver,
    /// appended to carList and named; null when it cannot be made.
    Car* GenerateCar(const CarSetup& setup, DriverTypes driver, float difficulty);
    /// A fresh copy of the driver template.
    std::unique_ptr<BaseControlInput> GetDriver(DriverTypes type) const;
    /// SmartAI 80 % of the time, else NormalAI.
    static DriverTypes DecideDriver();
    /// A difficulty drawn from the range that the player's rank sets.
    static float DecideDifficulty();

    /// The race starts: names and the player's pointer fade out.
    void OnGameStart();
    /// The race ended: the ranking and progress displays go.
    void OnRaceFinish();
    /// A car's progress changed: the ranking and the HUD follow (while the race runs).
    void UpdateRacingStats();
    /// The cars of carList by road reached, then past its numbered point,
    /// then who got there first; ties keep carList order.
    std::vector<Car*> GetCurrentRanking() const;
    /// Gives every car back to the pool.
    void ClearCars();

    /// Registered at first access, not at creation.
    void Awake() override {}

private:
    /// The computer cars of the selected level in grid order: car ids, the first in slot 1.
    std::vector<int> ComputerCarIds() const;
    Car* GenerateComputerCar(int carId, int slot);
    void PlaceOnGrid(Car& car, int slot) const;

    rt::Ref<Car> playerCar_;
};
