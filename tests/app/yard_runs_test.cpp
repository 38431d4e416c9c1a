// The yard in the game run as a program: a merge made by a script survives
// the program being killed with SIGKILL two frames later, long before the
// settings store's own commit a second on would have written it, and the
// next start plays on the merged board.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/user_data.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/killed_run.hpp"
#include "support/temp_folder.hpp"
#include "support/yard_records.hpp"

namespace {

using game_run::GameRunTest;

// The splash covers the yard for its first three seconds (180 frames).
constexpr int kDragStartFrame = 200;
constexpr int kDragEndFrame = kDragStartFrame + 11;
// A touch far from the board two frames after the drop: once the game has
// read it, the frame of the drop is over.
constexpr int kMarkFrame = kDragEndFrame + 2;

std::string Script() {
    return R"({"frame": )" + std::to_string(kDragStartFrame) +
           R"(, "drag": ["MainPanel/Board/Slot0", "MainPanel/Board/Slot1"], "frames": 10})" + "\n" +
           R"({"frame": )" + std::to_string(kMarkFrame) + R"(, "touch": "down", "id": 1, "at": [540, 40]})" + "\n";
}

class YardRunTest : public GameRunTest {
protected:
    std::optional<data::UserData> Stored() const {
        const rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        return data::UserDataFromJson(store.GetString("USER_DATA_KEY"), nullptr);
    }

    rt::testing::TempFolder scripts_{"yard-run-script"};
};

TEST_F(YardRunTest, AMergeSurvivesAKillTwoFramesLater) {
    {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString("USER_DATA_KEY", data::ToJson(yard_test::Yard({6, 6})));
    }
    const std::filesystem::path script = scripts_.Path() / "merge.jsonl";
    const std::filesystem::path recording = scripts_.Path() / "recorded.jsonl";
    std::ofstream(script) << Script();

    game_run::RunKilledAt({TALLOMIR_GAME, "--headless", "--frames", "100000", "--data-dir", DataDir().string(),
                           "--input", script.string(), "--record", recording.string()},
                          recording, kMarkFrame);
    if (HasFatalFailure()) return;

    const std::optional<data::UserData> killed = Stored();
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->carPortList.at(0).carId, 0);
    EXPECT_EQ(killed->carPortList.at(1).carId, 7);
    EXPECT_EQ(killed->carLv, 7);

    const game_run::Outcome restart = Tallomir({"--frames", "5"});
    ASSERT_EQ(restart.exitCode, 0) << restart.err;
    const std::optional<data::UserData> restarted = Stored();
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->carPortList.at(1).carId, 7) << "the next start plays on the merged board";
}

}  // namespace
