// A child run as the harness runs the game: killed at its instant, left to
// end when it ends first, and killed as hung past its deadline.
#include <gtest/gtest.h>

#include "kill_harness/game_process.hpp"
#include "platform/system/text_file.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace kill_harness;

constexpr Milliseconds kLong{600000};

class GameProcessTest : public ::testing::Test {
protected:
    std::filesystem::path Log() const { return folder_.Path() / "run.log"; }
    rt::testing::TempFolder folder_{"kill-process"};
};

TEST_F(GameProcessTest, ARunStillGoingIsKilledWhenAsked) {
    const GameRun run = RunGame("/bin/sleep", {"600"}, Log(), KillAt(Milliseconds(1)), kLong);
    EXPECT_EQ(run.ending, GameRun::Ending::Killed);
}

TEST_F(GameProcessTest, ARunThatEndsFirstIsExitedWithItsCodeAndItsOutput) {
    const GameRun run = RunGame("/bin/sh", {"-c", "echo said; echo warned >&2; exit 3"}, Log(), KillAt(kLong), kLong);
    EXPECT_EQ(run.ending, GameRun::Ending::Exited);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(rt::ReadTextFile(Log()).value_or(""), "said\nwarned\n");
}

TEST_F(GameProcessTest, ARunPastItsDeadlineIsKilledAsHung) {
    const GameRun run = RunGame("/bin/sleep", {"600"}, Log(), KillWhen(), Milliseconds(1));
    EXPECT_EQ(run.ending, GameRun::Ending::Hung);
}

TEST_F(GameProcessTest, AProgramThatIsNotThereDoesNotStart) {
    EXPECT_EQ(RunGame(folder_.Path() / "missing", {}, Log(), KillWhen(), kLong).ending,
              GameRun::Ending::NotStarted);
}

}  // namespace
