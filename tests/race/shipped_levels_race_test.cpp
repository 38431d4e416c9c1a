// Every level the game ships with, raced for real against its computer
// drivers, headless and as fast as the machine allows: the autopilot (acting
// only through touches) finishes it, and no car, the player's or a computer
// driver's, stalls while the race runs: each makes progress along the road
// until it crashes or is stopped at the finish. A car that gets off the road
// without crashing (through a gap in the walls, or onto the wrong road
// level) drives on into nowhere: a stall. Nothing logs an error on the way.
//
// One case per level, so that CTest runs them side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/config_tables.hpp"
#include "platform/system/assets.hpp"
#include "platform/core/object.hpp"
#include "platform/system/random.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/race_recorder.hpp"
#include "app/race_scene.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"
#include "support/ref_targets.hpp"

namespace {

/// Game seconds without progress that make a running car a stalled one.
constexpr double kStallSeconds = 8;
constexpr std::uint64_t kSeed = 20261223;
/// No level takes this long, continue and restart included.
constexpr int kFrameCap = 60 * 60 * 5;

struct ShippedLevel {
    int id = 0;
    /// The player races the best car the level fields, as a player who has
    /// got this far would: the computer drivers' own cars are never better.
    int carId = 1;

    friend void PrintTo(const ShippedLevel& level, std::ostream* out) {
        *out << "level " << level.id << " with car " << level.carId;
    }
};

std::vector<ShippedLevel> ShippedLevels() {
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    const std::optional<std::string> text = rt::Assets::ReadText("data/level.csv");
    std::vector<ShippedLevel> levels;
    if (text && tables.Load(TableKind::Level, *text, "level.csv", problems)) {
        for (const data::Level& level : tables.levels) {
            levels.push_back({level.id, level.npc.empty() ? 1 : std::max(1, std::ranges::max(level.npc))});
        }
    }
    return levels;
}

// Notes, for every car still in the race, when its progress last changed.
class StallWatch {
public:
    void Observe(const CarFactory& factory, double now) {
        for (const Car* car : rt::testing::Targets(factory.carList)) {
            if (car->IsDeath || car->IsRaceOver()) continue;
            const RacingStatDetails& stats = car->RacingStats();
            const auto [seen, isNew] = progress_.try_emplace(car, Progress{stats.RoadIndex, stats.RoadTriggerCount, now});
            Progress& last = seen->second;
            if (isNew) continue;
            if (last.road != stats.RoadIndex || last.trigger != stats.RoadTriggerCount) {
                last = {stats.RoadIndex, stats.RoadTriggerCount, now};
            } else if (now - last.since > kStallSeconds && !stalls_.contains(car)) {
                stalls_[car] = Describe(*car);
            }
        }
    }
    /// Every start (a restart after a continue included) brings a new field.
    void Forget() { progress_.clear(); }
    std::vector<std::string> Stalls() const {
        std::vector<std::string> lines;
        for (const auto& [car, line] : stalls_) lines.push_back(line);
        return lines;
    }

private:
    struct Progress {
        int road = 0;
        int trigger = 0;
        double since = 0;
    };

    static std::string Describe(const Car& car) {
        const rt::Vec3 at = car.GetObject().Position();
        const RoadObject* pinRoad = car.LastPinRoad();
        return fmt::format("car {} ({}, {}) stalled on segment {} at ({:.1f}, {:.1f}), speed {:.2f}, {}{}, target pin {}",
                           car.RaceIndex, car.DriverName, car.IsPlayer() ? "player" : "computer",
                           car.RacingStats().RoadIndex, at.x, at.y, car.Body().Velocity().Length(),
                           car.Driver() && car.Driver()->IsFlinging ? "holding" : "not holding",
                           car.IsRotationStarted() ? ", swinging" : "",
                           pinRoad ? std::to_string(pinRoad->RoadCount()) : "none");
    }

    std::map<const Car*, Progress> progress_;
    std::map<const Car*, std::string> stalls_;
};

class ShippedLevelRaceTest : public ::testing::TestWithParam<ShippedLevel> {
protected:
    ShippedLevelRaceTest() {
        // The same drivers, difficulties and names every run: a failure repeats.
        rt::Random::Shared().Seed(kSeed + static_cast<std::uint64_t>(GetParam().id));
        scene_ = BuildRaceScene(world_);
        recorder_ =
            AddRaceControls(world_, scene_, {.level = GetParam().id, .carId = GetParam().carId, .autopilot = true})
                .recorder.Get();
    }

    /// Races to the end screen, watching every car; false if it never came.
    bool RaceToTheEnd() {
        return world_.RunUntil(
            [this] {
                if (scene_.gameManager->IsStarted()) {
                    watch_.Observe(*scene_.carFactory, world_.Time().TimeSinceStart());
                } else {
                    watch_.Forget();
                }
                return recorder_->IsOver();
            },
            kFrameCap);
    }

    std::string WherePlayerIs() const {
        const Car* player = scene_.carFactory->PlayerCar();
        if (!player) return "no player car";
        return fmt::format("player on segment {} (finish {}), {}", player->RacingStats().RoadIndex,
                           scene_.roadCreator->FinishRoadCount(),
                           player->IsDeath ? "wrecked" : player->IsRaceOver() ? "stopped" : "running");
    }

    rt::testing::CapturedErrors errors_;  // and quiet: a race logs every road level switch and ad
    rt::testing::ScopedScreenSize screen_{{1080, 1920}};
    rt::testing::ScopedSandbox sandbox_{"shipped_level_race"};
    rt::World world_;
    RaceScene scene_;
    RaceRecorder* recorder_ = nullptr;
    StallWatch watch_;
};

TEST_P(ShippedLevelRaceTest, TheAutopilotFinishesAndNoCarStalls) {
    const bool ended = RaceToTheEnd();
    const RaceSummary& summary = recorder_->Summary();
    EXPECT_TRUE(ended) << "level " << GetParam().id << " never reached its end screen: " << WherePlayerIs();
    EXPECT_TRUE(summary.completed) << "level " << GetParam().id << ": " << summary.ToJson() << ", " << WherePlayerIs();
    for (const std::string& stall : watch_.Stalls()) ADD_FAILURE() << "level " << GetParam().id << ": " << stall;
    const std::vector<std::string> errors = errors_.Lines();
    EXPECT_TRUE(errors.empty()) << "level " << GetParam().id << " logged " << errors.size()
                                << " errors, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelRaceTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& level) {
                             return fmt::format("Level{}", level.param.id);
                         });

}  // namespace
