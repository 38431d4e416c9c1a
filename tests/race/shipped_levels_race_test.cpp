// Every level the game ships with, raced for real against its computer
// drivers, headless and as fast as the machine allows: the autopilot (acting
// only through touches) finishes it, and no car, the player's or a computer
// driver's, stalls on the road while the race runs: each either makes
// progress, crashes or is stopped at the finish.
//
// One case per level, so that CTest runs them side by side.

#include <gtest/gtest.h>

#include <map>
#include <array>
#include "platform/collider2d.hpp"
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/config_tables.hpp"
#include "platform/assets.hpp"
#include "platform/object.hpp"
#include "platform/physics_world.hpp"
#include "platform/log.hpp"
#include "platform/rigidbody2d.hpp"
#include "platform/settings_store.hpp"
#include "platform/system_info.hpp"
#include "platform/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/race_autopilot.hpp"
#include "race/race_recorder.hpp"
#include "race/race_scene.hpp"
#include "race/race_starter.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "support/temp_folder.hpp"
#include "support/ui_scene.hpp"

namespace {

/// Game seconds without progress that make a running car a stalled one.
constexpr double kStallSeconds = 8;
/// No level takes this long, continue and restart included.
constexpr int kFrameCap = 60 * 60 * 5;

std::vector<int> ShippedLevelIds() {
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    const std::optional<std::string> text = rt::Assets::ReadText("data/level.csv");
    std::vector<int> ids;
    if (text && tables.Load(TableKind::Level, *text, "level.csv", problems)) {
        for (const data::Level& level : tables.levels) ids.push_back(level.id);
    }
    return ids;
}

// Notes, for every car still in the race, when its progress last changed.
class StallWatch {
public:
    std::map<const Car*, std::vector<std::string>> trace_;
    void Observe(const CarFactory& factory, double now) {
        for (const Car* car : factory.carList) {
            if (car->IsDeath && car->IsPlayer() && std::getenv("HUD_TRACE") && !trace_[car].empty()) {
                rt::Log::Info("PLAYER WRECKED");
                for (auto& line : trace_[car]) rt::Log::Info(line);
                trace_[car].clear();
            }
            if (car->IsDeath || car->IsRaceOver()) continue;
            {
                const auto& layers = car->GetWorld().GetSystem<rt::Physics2D>()->Layers();
                const rt::Vec3 at = car->GetObject().Position();
                auto& t = trace_[car];
                const auto& physics = *car->GetWorld().GetSystem<rt::Physics2D>();
                std::array<rt::Collider2D*, 8> found{};
                const int n = physics.OverlapCircle(at.xy(), 0.6f, layers.Mask({"Road", "OverRoad"}), found);
                std::string walls;
                for (int i = 0; i < n; ++i) {
                    const rt::Object& o = found[static_cast<std::size_t>(i)]->GetObject();
                    const RoadObject* r = o.GetComponentInParent<RoadObject>();
                    walls += fmt::format(" {}:{}:{}", o.Name(), r ? r->RoadCount() : -1, layers.NameOf(o.Layer()));
                    if (r && o.Name() == "Wall") walls += fmt::format("[type {} at ({:.1f},{:.1f}) active {} inuse {}]", static_cast<int>(r->GetRoadType()), r->GetObject().Position().x, r->GetObject().Position().y, r->GetObject().ActiveInHierarchy(), r->IsInUse());
                }
                t.push_back(fmt::format("t={:.2f} seg={} trig={} at=({:.2f},{:.2f}) rot={:.1f} v=({:.2f},{:.2f}) layer={} hold={} rot={} rope={} drift={} pin={}",
                    now, car->RacingStats().RoadIndex, car->RacingStats().RoadTriggerCount, at.x, at.y, car->GetObject().Rotation(),
                    car->Body().Velocity().x, car->Body().Velocity().y, layers.NameOf(car->GetObject().Layer()),
                    car->Driver()->IsFlinging, car->IsRotationStarted(), car->HasActiveRopeConnection(), car->IsDrifting(),
                    car->LastPinRoad() ? car->LastPinRoad()->RoadCount() : -1) + walls);
                if (t.size() > 600) t.erase(t.begin());
            }
            const RacingStatDetails& stats = car->RacingStats();
            const Progress reached{stats.RoadIndex, stats.RoadTriggerCount, now};
            auto [seen, isNew] = progress_.try_emplace(car, reached);
            if (!isNew && (seen->second.road != reached.road || seen->second.trigger != reached.trigger)) {
                seen->second = reached;
            } else if (!isNew && now - seen->second.since > kStallSeconds && !stalled_.contains(car)) {
                stalled_[car] = Describe(*car);
                if (std::getenv("HUD_TRACE")) for (auto& line : trace_[car]) rt::Log::Info(line);
            }
        }
    }
    /// A new field is made for every start.
    void Forget() {
        if (std::getenv("HUD_TRACE")) {
            for (auto& [car, lines] : trace_) {
                if (!car->IsPlayer() || !car->IsDeath || lines.empty()) continue;
                rt::Log::Info("PLAYER WRECKED");
                for (auto& line : lines) rt::Log::Info(line);
            }
        }
        trace_.clear();
        progress_.clear();
    }
    std::vector<std::string> Stalls() const {
        std::vector<std::string> lines;
        for (const auto& [car, line] : stalled_) lines.push_back(line);
        return lines;
    }

private:
    static std::string Describe(const Car& car) {
        const rt::Vec3 at = car.GetObject().Position();
        const RoadObject* pinRoad = car.LastPinRoad();
        const auto& layers = car.GetWorld().GetSystem<rt::Physics2D>()->Layers();
        const RoadObject* last = car.LastEnteredRoad();
        rt::Log::Info(fmt::format("DEBUG layer car {} road {} rot {}", layers.NameOf(car.GetObject().Layer()), last ? layers.NameOf(last->GetObject().Layer()) : "-", car.GetObject().Rotation()));
        return fmt::format("car {} ({}, {}) stalled on segment {} at ({:.1f}, {:.1f}), speed {:.2f}, {}{}, target pin {}",
                           car.RaceIndex, car.DriverName, car.IsPlayer() ? "player" : "computer",
                           car.RacingStats().RoadIndex, at.x, at.y, car.Body().Velocity().Length(),
                           car.Driver() && car.Driver()->IsFlinging ? "holding" : "not holding",
                           car.IsRotationStarted() ? ", swinging" : "",
                           pinRoad ? std::to_string(pinRoad->RoadCount()) : "none");
    }

    struct Progress {
        int road = 0;
        int trigger = 0;
        double since = 0;
    };
    std::map<const Car*, Progress> progress_;
    std::map<const Car*, std::string> stalled_;
};

class ShippedLevelRaceTest : public ::testing::TestWithParam<int> {
protected:
    ShippedLevelRaceTest() {
        previousStore_ = rt::SettingsStore::SetCurrent(&store_);
        rt::SystemInfo::SetPersistentFolder(folder_.Path());
        scene_ = BuildRaceScene(world_);
        rt::Object& controls = world_.CreateObject("RaceControls");
        auto& starter = controls.AddComponent<RaceStarter>();
        starter.level = GetParam();
        controls.AddComponent<RaceAutopilot>();
        recorder_ = &controls.AddComponent<RaceRecorder>();
    }
    ~ShippedLevelRaceTest() override {
        rt::SystemInfo::SetPersistentFolder(std::nullopt);
        rt::SettingsStore::SetCurrent(previousStore_);
    }

    /// Races to the end screen, watching every car; false if it never came.
    bool RaceToTheEnd() {
        return world_.RunUntil(
            [this] {
                if (scene_.gameManager->IsStarted() && !wasStarted_ && std::getenv("HUD_TRACE")) {
                    rt::Log::Info(fmt::format("START t={:.2f} point=({:.2f},{:.2f}) rot={:.1f}", world_.Time().TimeSinceStart(), scene_.carFactory->carStartingPoint->Position().x, scene_.carFactory->carStartingPoint->Position().y, scene_.carFactory->carStartingPoint->Rotation()));
                    for (const Car* c : scene_.carFactory->carList) rt::Log::Info(fmt::format("  car {} at ({:.2f},{:.2f}) rot {:.1f} active {} inuse {}", c->RaceIndex, c->GetObject().Position().x, c->GetObject().Position().y, c->GetObject().Rotation(), c->GetObject().ActiveInHierarchy(), c->IsInUse()));
                }
                wasStarted_ = scene_.gameManager->IsStarted();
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
        return fmt::format("player on segment {} of {} (finish {}), {}", player->RacingStats().RoadIndex,
                           scene_.roadCreator->ActiveRoads().size(), scene_.roadCreator->FinishRoadCount(),
                           player->IsDeath ? "wrecked" : player->IsRaceOver() ? "stopped" : "running");
    }

    rt::testing::ScopedScreenSize screen_{{1080, 1920}};
    rt::testing::TempFolder folder_{"shipped_level_race"};
    rt::SettingsStore store_{rt::SettingsStore::DefaultFile(folder_.Path())};
    rt::SettingsStore* previousStore_ = nullptr;
    rt::World world_;
    RaceScene scene_;
    RaceRecorder* recorder_ = nullptr;
    StallWatch watch_;
    bool wasStarted_ = false;
};

TEST_P(ShippedLevelRaceTest, TheAutopilotFinishesAndNoCarStalls) {
    const bool ended = RaceToTheEnd();
    const RaceSummary& summary = recorder_->Summary();
    EXPECT_TRUE(ended) << "level " << GetParam() << " never reached its end screen: " << WherePlayerIs();
    EXPECT_TRUE(summary.completed) << "level " << GetParam() << ": " << summary.ToJson() << ", " << WherePlayerIs();
    for (const std::string& stall : watch_.Stalls()) ADD_FAILURE() << "level " << GetParam() << ": " << stall;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelRaceTest, ::testing::ValuesIn(ShippedLevelIds()),
                         [](const ::testing::TestParamInfo<int>& level) { return fmt::format("Level{}", level.param); });

}  // namespace
