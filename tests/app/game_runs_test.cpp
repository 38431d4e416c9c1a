// The game run as a program, headless, in a data folder of its own: a run
// that cannot do what it was asked says so on stderr, prints no result and
// exits non-zero; a run that can, saves and exits 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using rt::testing::TempFolder;
using game_run::Contents;
using game_run::GameRunTest;
using game_run::Outcome;

TEST_F(GameRunTest, ARunThatEndsWellExitsZeroWithItsSettingsSaved) {
    const Outcome run = Tallomir({"--frames", "2", "--config-server", "http://127.0.0.1:9/"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const rt::SettingsStore saved(rt::SettingsStore::DefaultFile(DataDir()));
    EXPECT_EQ(saved.GetString("ConfigServerUrl"), "http://127.0.0.1:9/");
}

std::optional<std::string> SeedIn(const std::string& line) {
    static const std::regex seed(R"("seed":([0-9]+))");
    std::smatch found;
    if (!std::regex_search(line, found, seed)) return std::nullopt;
    return found[1].str();
}

// A run without a seed draws one from the clock and prints it; the same
// race started again with that seed, from the same saved progress, draws the
// same field: the countdown shows the same drivers' names and cars.
TEST_F(GameRunTest, ARaceStartedAgainWithItsSeedDrawsTheSameField) {
    const std::vector<std::string> countdown{"--race", "1", "--car", "2", "--autopilot", "--frames", "150"};
    auto withShot = [&](const std::filesystem::path& shot, std::vector<std::string> extra) {
        std::vector<std::string> args = countdown;
        args.insert(args.end(), {"--screenshot", shot.string()});
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const TempFolder shots("game-run-shots");
    const Outcome first = Tallomir(withShot(shots.Path() / "first.png", {}));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::optional<std::string> seed = SeedIn(first.out);
    ASSERT_TRUE(seed) << first.out;

    const TempFolder sameProgress("game-run-again");
    const Outcome again = Tallomir(withShot(shots.Path() / "again.png", {"--seed", *seed}), sameProgress.Path());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    const std::string firstShot = Contents(shots.Path() / "first.png");
    EXPECT_FALSE(firstShot.empty());
    EXPECT_EQ(Contents(shots.Path() / "again.png"), firstShot);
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

// What a race reports, as the analytics stand-in writes it in the data folder:
// the new player's starting balances, the race's start with the car used,
// and its end with the level the record moves on to.
TEST_F(GameRunTest, ARaceWritesItsStartAndEndToTheAnalyticsFile) {
    const Outcome run = Tallomir({"--race", "1", "--car", "2", "--autopilot", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_NE(run.out.find(R"("completed":true)"), std::string::npos) << run.out;
    std::vector<std::string> reported;
    std::istringstream lines(Contents(DataDir() / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string kind = event.at("kind");
        if (kind == "resource") reported.push_back("resource " + event.at("currency").get<std::string>());
        if (kind == "progression") reported.push_back(event.at("status").get<std::string>() + " " +
                                                      event.at("progression").at(0).get<std::string>());
        if (kind == "design" && !event.at("id").get<std::string>().starts_with("InGameTutorial")) {
            reported.push_back(event.at("id"));
        }
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"resource Diamond", "resource Gas", "RaceStart", "start Level1",
                                                  "UseCar2:Start", "complete Level1", "UseCar2:Complete",
                                                  "HighLevel2"}));
}

// The game's own start, with no race asked for, opens on the car yard; a new
// player's yard starts the first level as soon as the splash has gone (not
// behind it, where the countdown would be missed), spending its gas.
TEST_F(GameRunTest, ANewPlayersFirstStartRacesTheFirstLevelOnceTheSplashHasGone) {
    const Outcome behindTheSplash = Tallomir({"--frames", "120"});
    ASSERT_EQ(behindTheSplash.exitCode, 0) << behindTheSplash.err;
    EXPECT_EQ(Contents(DataDir() / "analytics.jsonl").find(R"("id":"RaceStart")"), std::string::npos);

    const Outcome run = Tallomir({"--frames", "200"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const rt::SettingsStore saved(rt::SettingsStore::DefaultFile(DataDir()));
    const nlohmann::json record = nlohmann::json::parse(saved.GetString("USER_DATA_KEY"));
    EXPECT_EQ(record.at("gas"), 4) << "five at the start, one for the race";
    EXPECT_EQ(record.at("curLvId"), 1);
    const std::string analytics = Contents(DataDir() / "analytics.jsonl");
    EXPECT_NE(analytics.find(R"("id":"RaceStart")"), std::string::npos) << analytics;
}

TEST_F(GameRunTest, ABadOptionIsOneLineOnStderrBeforeAnythingRuns) {
    const Outcome run = Tallomir({"--frames", "0"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "--frames: expected a whole number from 1 to 2147483647, got 0 (tallomir --help lists the options)\n");
    EXPECT_FALSE(std::filesystem::exists(rt::SettingsStore::DefaultFile(DataDir()))) << "nothing ran";
}

}  // namespace
