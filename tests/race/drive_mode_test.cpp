// The drive mode: one car through a shipped level, by finger or by autopilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/input/input.hpp"
#include "platform/core/world.hpp"
#include "race/autopilot.hpp"
#include "race/car.hpp"
#include "app/drive_scene.hpp"
#include "race/drive_mode.hpp"
#include "road/road_types.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// Builds a drive scene on real level tables and checks how a drive starts, runs and ends under the
// autopilot, an injected touch or no input at all. The fixture puts the pooler and both data
// managers into the world before any scene is built; Drive then builds the scene and runs frames
// until the drive reports its start. From there a test steps the world and reads the summary, the
// car and the current touches. TearDown checks for logged errors, so a test that expects one must
// clear it first.
class DriveModeTest : public ::testing::Test {
protected:
    DriveModeTest() {
        world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        data = &world.CreateObject("DataManager").AddComponent<DataManager>();
        world.CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
    }
    void TearDown() override { errors_.Check(); }

    DriveMode& Drive(DriveSettings settings) {
        settings.logProgress = false;
        DriveMode& drive = BuildDriveScene(world, settings);
        // EXPECT is used because gtest's ASSERT macros return void and cannot stand in a method
        // that returns a reference.
        EXPECT_TRUE(world.RunUntil([&] { return drive.IsStarted(); }, 600)) << "starts once the tables are in";
        return drive;
    }
    bool AnyTouchOf(int finger) {
        return std::ranges::any_of(rt::Input::Of(world).Touches(),
                                   [finger](const rt::Touch& touch) { return touch.fingerId == finger; });
    }
    /// The finger is on the screen, not lifting.
    bool FingerDown(int finger) {
        // A touch in its Ended or Canceled phase counts as up here, while AnyTouchOf still accepts
        // it.
        return std::ranges::any_of(rt::Input::Of(world).Touches(), [finger](const rt::Touch& touch) {
            return touch.fingerId == finger && touch.phase != rt::TouchPhase::Ended &&
                   touch.phase != rt::TouchPhase::Canceled;
        });
    }

    // Members are destroyed in reverse order, so the world goes first, and the sandbox and the
    // error catcher outlive it.
    rt::testing::FailOnLoggedErrors errors_;
    rt::testing::ScopedSandbox sandbox_{"drive"};
    rt::World world;
    DataManager* data = nullptr;
};

TEST_F(DriveModeTest, TheAutopilotFinishesTheFirstLevelWithoutCrashing) {
    DriveMode& drive = Drive({.level = 1, .carId = 1, .autopilot = true});
    Car& car = *drive.PlayerCar();
    int heldFrames = 0;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The condition doubles as a probe on each frame. It asks AnyTouchOf and not
            // FingerDown, so a rope still attached on the frame the finger lifts is accepted.
            if (car.HasActiveRopeConnection()) {
                ++heldFrames;
                EXPECT_TRUE(AnyTouchOf(Autopilot::kFingerId)) << "the car holds only by the autopilot's finger";
            }
            return drive.IsOver();
        },
        60 * 120));

    const DriveSummary summary = drive.Summary();
    EXPECT_TRUE(summary.finished);
    EXPECT_FALSE(summary.crashed);
    // Road indexes count from zero: in a level of 10 segments the finish is index 9.
    EXPECT_EQ(summary.reachedRoad, summary.levelRoads - 1) << "up to the finish segment";
    EXPECT_GT(heldFrames, 0);
    EXPECT_TRUE(car.IsRaceOver()) << "skidded to a stop";
    const auto json = nlohmann::json::parse(summary.ToJson());
    EXPECT_EQ(json["level"], 1);
    EXPECT_EQ(json["finished"], true);
    EXPECT_EQ(json["crashed"], false);
    EXPECT_NEAR(json["seconds"].get<double>(), summary.seconds, 1e-9);
}

// A careful player puts the finger down once for every turn and lifts it
// once; a touch of a single frame is a slip no player makes.
TEST_F(DriveModeTest, TheAutopilotTouchesOnceForEveryTurn) {
    constexpr int kLevel = 8;  // back, half, full and scaled turns
    DriveMode& drive = Drive({.level = kLevel, .carId = 1, .autopilot = true});
    const std::vector<int>& road = data->GetLevelByID(kLevel).roadArr;
    // Whatever is not straight, scaler or finish counts as a turn, so straight, half turn, scaler,
    // full turn, finish gives 2.
    const auto turns = std::ranges::count_if(road, [](int code) {
        const auto type = static_cast<RoadTypes>(code);
        return type != RoadTypes::Straight && type != RoadTypes::ScalerRoad && type != RoadTypes::Finish;
    });
    int touches = 0, slips = 0, framesSinceChange = 0;
    bool down = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            ++framesSinceChange;
            // A press on frame 10 resets the count to 0; a lift on frame 11 finds it at 1 and is a
            // slip, a lift on frame 12 finds 2 and is not. As down is flipped first, touches grows
            // on presses and not on lifts.
            if (FingerDown(Autopilot::kFingerId) != down) {
                down = !down;
                touches += down;
                slips += framesSinceChange == 1;
                framesSinceChange = 0;
            }
            return drive.IsOver();
        },
        60 * 120));
    ASSERT_TRUE(drive.Summary().finished);
    EXPECT_EQ(touches, turns);
    EXPECT_EQ(slips, 0) << "touches or lifts that last one frame";
}

TEST_F(DriveModeTest, AFingerOrTheMouseHoldsTheCar) {
    DriveMode& drive = Drive({.level = 1, .carId = 1});
    Car& car = *drive.PlayerCar();
    rt::Input& input = rt::Input::Of(world);
    for (int finger : {rt::Input::kMouseFingerId, 3}) {
        input.InjectTouch(finger, {100, 200}, true);
        world.RunFrames(2);
        EXPECT_TRUE(car.Driver()->IsFlinging) << "finger " << finger;
        input.InjectTouch(finger, {100, 200}, false);
        world.RunFrames(2);
        EXPECT_FALSE(car.Driver()->IsFlinging) << "finger " << finger;
    }
}

TEST_F(DriveModeTest, WithoutAFingerTheCarDrivesStraightIntoTheFirstTurnsWall) {
    DriveMode& drive = Drive({.level = 1, .carId = 1});
    ASSERT_TRUE(world.RunUntil([&] { return drive.IsOver(); }, 60 * 60));
    EXPECT_TRUE(drive.Summary().crashed);
    EXPECT_FALSE(drive.Summary().finished);
    EXPECT_TRUE(drive.PlayerCar()->IsDeath);
}

TEST_F(DriveModeTest, TheDrivenLevelsHandlingLeavesThePlayersRecordAlone) {
    // The record names level 3 while level 12 is driven, so speed taken from the record's level
    // would show up below.
    data->userData().curLvId = 3;
    DriveMode& drive = Drive({.level = 12, .carId = 5});
    const Car& car = *drive.PlayerCar();
    const DataManager::Car& info = data->GetCarByID(5);
    // The level's factor scales the car's speed before the clamp: with limits 5 and 20, a car of
    // 18 and a factor of 1.5 give 27, held to 20.
    const float expected = std::max(data->baseConfig().minVelocity,
                                    std::min(data->baseConfig().maxVelocity, info.velocity * data->GetLevelByID(12).fVelocity));
    EXPECT_FLOAT_EQ(car.defaultVelocity, expected);
    EXPECT_EQ(data->userData().curLvId, 3);
    EXPECT_EQ(car.CarDetails().Id, 5);
}

struct UnknownChoice {
    const char* what;
    DriveSettings settings;
    const char* problem;
};
void PrintTo(const UnknownChoice& choice, std::ostream* out) { *out << choice.what; }

class DriveModeRefusalTest : public DriveModeTest, public ::testing::WithParamInterface<UnknownChoice> {};

// The tables answer an unknown id with another row; a drive must not quietly take it.
TEST_P(DriveModeRefusalTest, AnUnknownLevelOrCarIsRefusedRatherThanSwapped) {
    std::vector<std::string> problems;
    DriveSettings settings = GetParam().settings;
    settings.logProgress = false;
    // Built directly because Drive would wait for a start and record a failure when none comes.
    DriveMode& drive = BuildDriveScene(world, settings);
    drive.onCannotStart = [&problems](const std::string& problem) { problems.push_back(problem); };
    world.RunUntil([&] { return !problems.empty(); }, 600);
    // Two more frames give a repeated report the chance to appear as a second entry in problems.
    world.RunFrames(2);

    EXPECT_EQ(problems, std::vector<std::string>{GetParam().problem});
    EXPECT_FALSE(drive.IsStarted());
    EXPECT_EQ(drive.PlayerCar(), nullptr);
    EXPECT_EQ(errors_.Lines(), std::vector<std::string>{std::string("Drive: ") + GetParam().problem});
    // The expected line has been compared, and left in place it would fail the check in TearDown.
    errors_.Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Choices, DriveModeRefusalTest,
    ::testing::Values(UnknownChoice{"Level", {.level = 9999, .carId = std::nullopt}, "the tables have no level 9999"},
                      UnknownChoice{"Car", {.level = 3, .carId = 9999}, "the tables have no car 9999"}),
    [](const ::testing::TestParamInfo<UnknownChoice>& param) { return std::string(param.param.what); });

}  // namespace
