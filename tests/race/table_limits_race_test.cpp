// Levels at the edges of what the table check allows, and levels past them,
// raced for real with the autopilot. The level table is put in the device's
// cache, as a download would leave it, so the game's own loader checks it: a
// level inside the ranges is raced as written, one outside them is refused and
// the packed level raced instead. Either way the race reaches its end screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/race_scene.hpp"
#include "data/config_tables.hpp"
#include "data/data_manager.hpp"
#include "data/table_ranges.hpp"
#include "platform/core/world.hpp"
#include "platform/system/random.hpp"
#include "platform/system/system_info.hpp"
#include "platform/system/text_file.hpp"
#include "race/race_recorder.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "data/table_texts.hpp"
#include "support/ui_scene.hpp"

namespace {

constexpr std::uint64_t kSeed = 20261224;
constexpr int kFrameCap = 60 * 60 * 5;
/// The best car: with it an ai entry of 35 fields car 1, the far end of the car table.
constexpr int kPlayerCar = 36;

/// Level 17 of the shipped table: its road uses all nine segment kinds.
std::string EveryKindRoad() {
    return "1~1~1~1~2~1~6~1~3~1~3~1~6~1~1~8~1~1~1~9~1~1~1~6~1~4~1~3~1~6~1~1~8~1~1~1~3~1~2~1~6~1~5~1~1~7";
}

struct EdgeLevel {
    std::string name;
    std::string scale;
    std::string road;
    /// A quoted list when it has more than one entry.
    std::string ai;
    std::string npc;
    /// Whether the loader takes the table; else level 1 comes from the packed copy.
    bool inRange;

    /// Level 1 as level.csv holds it; a decoration beside the second segment, a straight in every road.
    std::string Row() const { return "1,100,5,60,1,1,1,1,1," + scale + "," + road + ",2~2~5," + npc + "," + ai; }
};

std::ostream& operator<<(std::ostream& out, const EdgeLevel& level) { return out << level.name; }

/// Seven rivals on the player's car and one on car 1, and a fixed rival on the last car: the full grid.
constexpr const char* kFullField = "\"35,0,0,0,0,0,0\"";

const EdgeLevel kEdgeLevels[] = {
    {"NarrowestShortestRoadFullGrid", table_texts::NumberText(kLeastRoadScale), "1~1~1~7", kFullField, "36", true},
    {"WidestShortestRoadFullGrid", table_texts::NumberText(kMostRoadScale), "1~1~1~7", kFullField, "36", true},
    {"NarrowestRoadOfEveryKind", table_texts::NumberText(kLeastRoadScale), EveryKindRoad(), kFullField, "36", true},
    {"WidestRoadOfEveryKind", table_texts::NumberText(kMostRoadScale), EveryKindRoad(), kFullField, "36", true},
    {"ScaleZero", "0", "1~1~1~1~2~1~7", "0", "", false},
    {"ScaleAThousand", "1000", "1~1~1~1~2~1~7", "0", "", false},
    {"ScaleOfTheOrderOfTheUniverse", "1e30", "1~1~1~1~2~1~7", "0", "", false},
    {"RoadWithoutAFinish", "1", "1~1~1~1~2~1~1", "0", "", false},
    {"FinishOnly", "1", "7", "0", "", false},
    {"AiStepPastTheCarTable", "1", "1~1~1~1~2~1~7", "2147483647", "", false},
    {"AiStepBelowZero", "1", "1~1~1~1~2~1~7", "-2147483648", "", false},
};

class TableLimitsRaceTest : public ::testing::TestWithParam<EdgeLevel> {
protected:
    TableLimitsRaceTest() {
        rt::Random::Shared().Seed(kSeed);
        CacheLevelTable();
        scene_ = BuildRaceScene(world_);
        recorder_ =
            AddRaceControls(world_, scene_, {.level = 1, .carId = kPlayerCar, .autopilot = true}).recorder.Get();
    }

    /// The shipped set, the first level replaced, current in the cache as a finished download leaves it.
    void CacheLevelTable() {
        const std::filesystem::path cache = sandbox_.Folder() / rt::SystemInfo::AppVersion();
        std::filesystem::create_directories(cache);
        for (TableKind kind : kAllTables) {
            std::string text = table_texts::Shipped(kind);
            if (kind == TableKind::Level) text = table_texts::WithLine(text, 2, GetParam().Row());
            rt::WriteTextFileAtomically(cache / TableFileName(kind), text);
        }
        rt::WriteTextFileAtomically(cache / "version", "1");
    }

    bool RaceToTheEnd() { return world_.RunUntil([this] { return recorder_->IsOver(); }, kFrameCap); }

    const data::Level& LevelRaced() const { return DataManager::Instance()->GetLevelByID(1); }

    rt::testing::CapturedErrors errors_;
    rt::testing::ScopedScreenSize screen_{{1080, 1920}};
    rt::testing::ScopedSandbox sandbox_{"table_limits_race"};
    rt::World world_;
    RaceScene scene_;
    RaceRecorder* recorder_ = nullptr;
};

TEST_P(TableLimitsRaceTest, TheRaceReachesItsEnd) {
    const EdgeLevel& edge = GetParam();

    EXPECT_TRUE(RaceToTheEnd()) << edge.name << " never reached its end screen";

    EXPECT_TRUE(recorder_->Summary().completed) << recorder_->Summary().ToJson();
    const std::string packedRoad = table_texts::CellText(table_texts::Shipped(TableKind::Level), 0, "road");
    EXPECT_EQ(LevelRaced().road, edge.inRange ? edge.road : packedRoad);
    for (const std::string& error : errors_.Lines()) {
        EXPECT_FALSE(edge.inRange) << error;
        EXPECT_NE(error.find("level.csv is not a usable table"), std::string::npos) << error;
    }
    if (!edge.inRange) {
        EXPECT_FALSE(errors_.Lines().empty()) << "the loader refused the level without a word";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TableLimitsRaceTest, ::testing::ValuesIn(kEdgeLevels),
                         [](const ::testing::TestParamInfo<EdgeLevel>& level) { return level.param.name; });

}  // namespace
