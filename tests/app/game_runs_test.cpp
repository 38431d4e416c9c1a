// The game run as a program, headless, in a data folder of its own: a run
// that cannot do what it was asked says so on stderr, prints no result and
// exits non-zero; a run that can, saves and exits 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/settings_store.hpp"
#include "support/temp_folder.hpp"

namespace {

using rt::testing::TempFolder;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameRunTest : public ::testing::Test {
protected:
    const std::filesystem::path& DataDir() const { return folder_.Path(); }

    Outcome Tallomir(const std::vector<std::string>& args) const {
        std::string command = Quoted(TALLOMIR_GAME) + " --headless --data-dir " + Quoted(DataDir().string());
        for (const std::string& arg : args) command += " " + Quoted(arg);
        const std::filesystem::path out = output_.Path() / "out", err = output_.Path() / "err";
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(out), Contents(err)};
    }

private:
    // The test's own arguments hold no quote of their own.
    static std::string Quoted(const std::string& text) { return "'" + text + "'"; }

    TempFolder folder_{"game-run"};
    TempFolder output_{"game-run-output"};
};

TEST_F(GameRunTest, ARunThatEndsWellExitsZeroWithItsSettingsSaved) {
    const Outcome run = Tallomir({"--frames", "2", "--config-server", "http://127.0.0.1:9/"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const rt::SettingsStore saved(rt::SettingsStore::DefaultFile(DataDir()));
    EXPECT_EQ(saved.GetString("ConfigServerUrl"), "http://127.0.0.1:9/");
}

struct UnstartableRun {
    const char* what;
    std::vector<std::string> args;
    const char* error;
};
void PrintTo(const UnstartableRun& run, std::ostream* out) { *out << run.what; }

class UnstartableRunTest : public GameRunTest, public ::testing::WithParamInterface<UnstartableRun> {};

TEST_P(UnstartableRunTest, SaysWhyAndExitsOne) {
    const Outcome run = Tallomir(GetParam().args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "") << "no summary of a race that never ran";
    EXPECT_NE(run.err.find(std::string("error: ") + GetParam().error + "\n"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnstartableRunTest,
    ::testing::Values(UnstartableRun{"DriveOfAnUnknownLevel", {"--drive", "9999"}, "Drive: the tables have no level 9999"},
                      UnstartableRun{"RaceInAnUnknownCar", {"--race", "3", "--car", "9999", "--autopilot"},
                                     "Race: the tables have no car 9999"}),
    [](const ::testing::TestParamInfo<UnstartableRun>& param) { return std::string(param.param.what); });

TEST_F(GameRunTest, ABadOptionIsOneLineOnStderrBeforeAnythingRuns) {
    const Outcome run = Tallomir({"--frames", "0"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "--frames: expected a whole number from 1 to 2147483647, got 0 (tallomir --help lists the options)\n");
    EXPECT_FALSE(std::filesystem::exists(rt::SettingsStore::DefaultFile(DataDir()))) << "nothing ran";
}

}  // namespace
