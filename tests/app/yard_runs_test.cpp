// The yard in the game run as a program: a merge made by a script survives
// the program being killed with SIGKILL two frames later, long before the
// settings store's own commit a second on would have written it, and the
// next start plays on the merged board.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/user_data.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/temp_folder.hpp"
#include "support/yard_records.hpp"

extern char** environ;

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

/// The last frame the recording has reached, or -1.
int LastRecordedFrame(const std::filesystem::path& recording) {
    std::ifstream in(recording);
    int last = -1;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("frame")) last = entry["frame"].get<int>();
    }
    return last;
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

    std::vector<std::string> args{TALLOMIR_GAME, "--headless", "--frames", "100000", "--data-dir", DataDir().string(),
                                  "--input", script.string(), "--record", recording.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, argv[0], &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);

    // Waits on the game's own progress, as the recording shows it; a game that never gets there fails below.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LastRecordedFrame(recording) < kMarkFrame && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed while it ran";
    ASSERT_GE(LastRecordedFrame(recording), kMarkFrame);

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
