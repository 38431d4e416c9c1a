// Every level the game ships with, laid out for real: it builds without a
// complaint, and a car keeping to any of three lanes never meets a wall of
// its own road level, so no stretch of road runs into another.
#include <array>
#include <optional>
#include <string>

#include "centre_line.hpp"
#include "data/config_tables.hpp"
#include "platform/system/assets.hpp"
#include "road/road_tags.hpp"
#include "road_world_fixture.hpp"
#include "support/captured_errors.hpp"

namespace road_test {
namespace {

class ShippedLevelsTest : public RoadWorldTest {
protected:
    std::vector<data::Level> ShippedLevels() {
        ConfigTables tables;
        std::vector<CsvProblem> problems;
        const std::optional<std::string> text = rt::Assets::ReadText("data/level.csv");
        EXPECT_TRUE(text && tables.Load(TableKind::Level, *text, "level.csv", problems));
        return tables.levels;
    }

    /// The road level a car at that pose of the segment drives on.
    int LevelAt(const RoadObject& road, const Pose& pose) {
        const rt::PhysicsLayers& layers = Physics().Layers();
        if (!pose.onLevelAfter) return road.GetObject().Layer();
        const bool high = layers.NameOf(road.GetObject().Layer()) == race_layers::kOverRoad;
        return layers.IndexOf(high ? race_layers::kRoad : race_layers::kOverRoad);
    }

    /// The first wall a car at that world point would touch on that road level, if any.
    const rt::Object* WallTouched(int level, rt::Vec2 point) {
        std::array<rt::Collider2D*, 8> found{};
        const int count = Physics().OverlapCircle(point, kCarHalfWidth, rt::LayerMask::Of(level), found);
        for (int i = 0; i < count; ++i) {
            const rt::Object& touched = found[static_cast<std::size_t>(i)]->GetObject();
            if (touched.CompareTag(road_tags::kRoadWall)) return &touched;
        }
        return nullptr;
    }

    /// Where the first lane of a segment runs into a wall of the level it is on, if one does.
    std::optional<std::string> FirstClash() {
        for (const rt::Ref<RoadObject>& road : creator->ActiveRoads()) {
            for (const Pose& pose : CentreLine(*road)) {
                for (float lane : kLanes) {
                    const rt::Vec2 point = road->GetObject().TransformPoint(pose.position + pose.right * lane).xy();
                    if (const rt::Object* wall = WallTouched(LevelAt(*road, pose), point)) {
                        return "segment " + std::to_string(road->RoadCount()) + " (" + road->GetObject().Name() +
                               ") runs into a wall of " + wall->Parent()->Name();
                    }
                }
            }
        }
        return std::nullopt;
    }

    static constexpr float kCarHalfWidth = 0.35f;
    static constexpr std::array<float, 3> kLanes{-1.1f, 0, 1.1f};
};

TEST_F(ShippedLevelsTest, EveryLevelLaysOutAClearRoad) {
    const std::vector<data::Level> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const data::Level& level : levels) {
        rt::testing::CapturedErrors errors;
        creator->GenerateRoads(level);
        EXPECT_TRUE(errors.Lines().empty()) << "level " << level.id << ": " << errors.Lines().front();
        ASSERT_EQ(creator->ActiveRoads().size(), level.roadArr.size());
        SettlePhysics();
        const std::optional<std::string> clash = FirstClash();
        EXPECT_FALSE(clash) << "level " << level.id << ": " << *clash;
    }
}

TEST_F(ShippedLevelsTest, EveryTurnOfEveryLevelGuidesItsDriversInEveryLane) {
    for (const data::Level& level : ShippedLevels()) {
        creator->GenerateRoads(level);
        SettlePhysics();
        for (const rt::Ref<RoadObject>& road : creator->ActiveRoads()) {
            const auto* turn = dynamic_cast<const RoadTurn*>(road.Get());
            if (!turn) continue;
            const std::vector<Pose> line = ArcOf(*turn);
            const std::size_t last = line.size() - 1;
            for (float lane : kLanes) {
                auto at = [&](std::size_t index) {
                    return road->GetObject().TransformPoint(line[index].position + line[index].right * lane).xy();
                };
                EXPECT_TRUE(SegmentColliderAt(*road, at(1), 0.01f, race_layers::kAIFlingGuide))
                    << "level " << level.id << ", segment " << road->RoadCount() << ", lane " << lane;
                EXPECT_TRUE(SegmentColliderAt(*road, at(last - 1), 0.01f, race_layers::kAIReleaseGuide))
                    << "level " << level.id << ", segment " << road->RoadCount() << ", lane " << lane;
            }
        }
    }
}

}  // namespace
}  // namespace road_test
