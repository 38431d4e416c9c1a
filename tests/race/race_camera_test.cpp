// The race camera as a player sees it, raced for real on shipped levels by
// the slowest and the fastest car with the autopilot at the wheel, on the
// tests' 1080 × 1920 screen and on a taller phone's: the player's car is
// wholly on screen in every frame from the countdown on, during the countdown
// the camera already looks up the road from it, and the pin of each turn is
// on screen through the whole second before the car enters the turn (from
// the start of the race, for a turn the car enters sooner).
//
// One case per race, so that CTest runs them side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/race_scene.hpp"
#include "data/config_tables.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/random.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/pin.hpp"
#include "race/race_recorder.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

constexpr std::uint64_t kSeed = 20261225;
/// No race takes this long, continue and restart included.
constexpr int kFrameCap = 60 * 60 * 5;
constexpr int kFramesPerSecond = 60;
/// Half the length of a car and the radius of a pin: all of either is on screen.
constexpr float kCarHalfLength = 0.6f;
constexpr float kPinRadius = 0.45f;
/// Faults of each kind listed in full; the rest are only counted.
constexpr int kFaultsShown = 3;

enum class Fault { CarOffScreen, CountdownLooksBack, PinLate };

struct CameraCase {
    const char* name;
    int level = 1;
    bool fastestCar = false;
    /// A headless screen of a 19.5:9 phone's shape; else the tests' 1080 × 1920 one.
    bool tallPhone = false;

    friend void PrintTo(const CameraCase& race, std::ostream* out) { *out << race.name; }
};

/// The car of the table that cruises fastest.
int FastestCarId() {
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    const std::optional<std::string> text = rt::Assets::ReadText("data/car.csv");
    if (!text || !tables.Load(TableKind::Car, *text, "car.csv", problems) || tables.cars.empty()) return 1;
    return std::ranges::max(tables.cars, {}, &data::Car::velocity).id;
}

/// All of a circle of `radius` round `point` inside the (unturned) camera's view.
bool Shows(const rt::Camera& camera, rt::Vec2 point, float radius) {
    const rt::Vec2 offset = point - camera.GetObject().Position().xy();
    const float halfHeight = camera.OrthographicSize();
    return std::abs(offset.x) <= halfHeight * camera.Aspect() - radius && std::abs(offset.y) <= halfHeight - radius;
}

// Watches the player's car and the road's pins frame by frame.
class CameraWatch {
public:
    void Observe(const RaceScene& scene, const rt::Camera& camera, int frame) {
        const Car* car = scene.carFactory->PlayerCar();
        if (!car) return;
        const bool started = scene.gameManager->IsStarted();
        if (started && !wasStarted_) {  // every start, a restart after a continue too, enters the turns afresh
            raceStart_ = frame;
            entered_.clear();
        }
        wasStarted_ = started;
        const bool running = !car->IsDeath && !car->IsRaceOver();
        if (running) CheckCar(*car, camera, started, frame);
        const std::vector<rt::Ref<RoadObject>>& road = scene.roadCreator->ActiveRoads();
        if (started && running) CheckTurnsEntered(road, car->RacingStats().RoadIndex, frame);
        NotePinsInView(road, camera, frame);
    }

    int TurnsEntered() const { return static_cast<int>(entered_.size()); }
    /// Each kind of fault seen: how often, and the first few.
    const std::map<Fault, std::pair<int, std::vector<std::string>>>& Faults() const { return faults_; }

private:
    void CheckCar(const Car& car, const rt::Camera& camera, bool started, int frame) {
        const rt::Vec2 at = car.GetObject().Position().xy();
        const rt::Vec2 centre = camera.GetObject().Position().xy();
        if (!Shows(camera, at, kCarHalfLength)) {
            Note(Fault::CarOffScreen,
                 fmt::format("frame {}: the car at ({:.1f}, {:.1f}) is not wholly in the view of half-height {:.1f} "
                             "round ({:.1f}, {:.1f})",
                             frame, at.x, at.y, camera.OrthographicSize(), centre.x, centre.y));
        }
        if (!started && rt::Dot(at - centre, car.GetObject().Up().xy()) > 0) {
            Note(Fault::CountdownLooksBack,
                 fmt::format("frame {}: during the countdown the car at ({:.1f}, {:.1f}) sits ahead of the view's "
                             "centre ({:.1f}, {:.1f}), the road ahead of it cut short",
                             frame, at.x, at.y, centre.x, centre.y));
        }
    }

    void CheckTurnsEntered(const std::vector<rt::Ref<RoadObject>>& road, int roadIndex, int frame) {
        for (int index = 0; index <= roadIndex && index < static_cast<int>(road.size()); ++index) {
            const RoadObject* turn = road[static_cast<std::size_t>(index)].Get();
            if (!turn || !turn->Pin || !entered_.insert(index).second) continue;
            const auto since = pinInViewSince_.find(index);
            if (since == pinInViewSince_.end()) {
                Note(Fault::PinLate,
                     fmt::format("frame {}: the car entered turn {} with its pin off screen", frame, index));
            } else if (since->second > raceStart_ && frame - since->second < kFramesPerSecond) {
                const double seconds = static_cast<double>(frame - since->second) / kFramesPerSecond;
                Note(Fault::PinLate,
                     fmt::format("frame {}: the pin of turn {} was on screen only {:.2f} s before the car entered it",
                                 frame, index, seconds));
            }
        }
    }

    void NotePinsInView(const std::vector<rt::Ref<RoadObject>>& road, const rt::Camera& camera, int frame) {
        for (std::size_t index = 0; index < road.size(); ++index) {
            const RoadObject* turn = road[index].Get();
            if (!turn || !turn->Pin) continue;
            if (Shows(camera, turn->Pin->GetObject().Position().xy(), kPinRadius)) {
                pinInViewSince_.try_emplace(static_cast<int>(index), frame);
            } else {
                pinInViewSince_.erase(static_cast<int>(index));
            }
        }
    }

    void Note(Fault kind, std::string line) {
        auto& [count, lines] = faults_[kind];
        if (count++ < kFaultsShown) lines.push_back(std::move(line));
    }

    std::map<int, int> pinInViewSince_;
    std::set<int> entered_;
    int raceStart_ = 0;
    bool wasStarted_ = false;
    std::map<Fault, std::pair<int, std::vector<std::string>>> faults_;
};

// A small headless device of a tall phone's shape, current while the test runs.
std::unique_ptr<rt::Graphics> TallPhoneScreen(bool wanted) {
    if (!wanted) return nullptr;
    auto device = rt::Graphics::CreateHeadless(60, 130);  // 1080 × 2340, scaled down
    rt::Graphics::SetCurrent(device.get());
    return device;
}

class RaceCameraTest : public ::testing::TestWithParam<CameraCase> {
protected:
    RaceCameraTest() {
        rt::Random::Shared().Seed(kSeed + static_cast<std::uint64_t>(GetParam().level));
        scene_ = BuildRaceScene(world_);
        const int carId = GetParam().fastestCar ? FastestCarId() : 1;
        recorder_ = AddRaceControls(world_, scene_, {.level = GetParam().level, .carId = carId, .autopilot = true})
                        .recorder.Get();
    }

    int TurnsOnTheRoad() const {
        const std::vector<rt::Ref<RoadObject>>& road = scene_.roadCreator->ActiveRoads();
        return static_cast<int>(std::ranges::count_if(road, [](const rt::Ref<RoadObject>& segment) {
            return segment && segment->Pin;
        }));
    }

    rt::testing::CapturedErrors errors_;  // and quiet: a race logs every road level switch and ad
    rt::testing::ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<rt::Graphics> screen_ = TallPhoneScreen(GetParam().tallPhone);
    rt::testing::ScopedScreenSize screenSize_{GetParam().tallPhone ? rt::Vec2{1080, 2340} : rt::Vec2{1080, 1920}};
    rt::testing::ScopedSandbox sandbox_{"race_camera"};
    rt::World world_;
    RaceScene scene_;
    RaceRecorder* recorder_ = nullptr;
    CameraWatch watch_;
};

TEST_P(RaceCameraTest, KeepsTheCarAndEachComingPinOnScreen) {
    const rt::Camera* camera = rt::Camera::Main(world_);
    ASSERT_NE(camera, nullptr);
    const bool ended = world_.RunUntil(
        [&] {
            watch_.Observe(scene_, *camera, world_.Time().FrameCount());
            return recorder_->IsOver();
        },
        kFrameCap);
    ASSERT_TRUE(ended) << "the race never reached its end screen";
    ASSERT_TRUE(recorder_->Summary().completed) << recorder_->Summary().ToJson();
    EXPECT_EQ(watch_.TurnsEntered(), TurnsOnTheRoad()) << "every turn was entered, and checked";
    for (const auto& [kind, seen] : watch_.Faults()) {
        const auto& [count, lines] = seen;
        std::string shown;
        for (const std::string& line : lines) shown += "\n  " + line;
        ADD_FAILURE() << count << " frames or turns like these:" << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Races, RaceCameraTest,
                         ::testing::Values(CameraCase{"Level1SlowestCarTallPhone", 1, false, true},
                                           CameraCase{"Level6FastestCarTallPhone", 6, true, true},
                                           CameraCase{"Level12FastestCar", 12, true, false},
                                           CameraCase{"Level24SlowestCar", 24, false, false},
                                           CameraCase{"Level24FastestCarTallPhone", 24, true, true}),
                         [](const ::testing::TestParamInfo<CameraCase>& race) { return race.param.name; });

}  // namespace
