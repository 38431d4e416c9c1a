// Idle income in the game run as a program: a first run leaves a yard, a
// second run an hour later on the developer's clock offers what the yard
// earned meanwhile and a scripted tap collects it, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "data/user_data.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/temp_folder.hpp"
#include "support/yard_records.hpp"

namespace {

using game_run::GameRunTest;
using Quorvane::BigAmount;

// The splash covers the yard for its first three seconds (180 frames); the
// runs end between two of the cars' payouts, every 2 seconds from the start.
constexpr int kCollectFrame = 200;
const std::string kFrames = "260";

class IdleIncomeRunTest : public GameRunTest {
protected:
    data::UserData Stored() const {
        const rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        return *data::UserDataFromJson(store.GetString("USER_DATA_KEY"), nullptr);
    }
    std::filesystem::path Script(const std::string& line) {
        const std::filesystem::path file = scripts_.Path() / "collect.jsonl";
        std::ofstream(file) << line << "\n";
        return file;
    }
    /// The amounts the run logged as collected.
    static std::vector<BigAmount> Collected(const game_run::Outcome& run) {
        std::vector<BigAmount> amounts;
        const std::regex line(R"(\(YARD\) Collected (\d+) gold earned while away)");
        const std::string log = run.out + run.err;
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
            amounts.push_back(*BigAmount::Parse((*it)[1].str()));
        }
        return amounts;
    }

    rt::testing::TempFolder scripts_{"idle-run-script"};
};

TEST_F(IdleIncomeRunTest, AnHourOnTheClockLaterTheOfferIsShownAndCollectedOnce) {
    {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString("USER_DATA_KEY", data::ToJson(yard_test::Yard({3, 5})));
    }
    const game_run::Outcome first = Tallomir({"--frames", kFrames});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(Collected(first).empty()) << "nothing to offer on the first run";
    const data::UserData afterFirst = Stored();

    // The tap fails the run (exit code 1) unless the offer is up to take it.
    const std::filesystem::path collect = Script(R"({"frame": )" + std::to_string(kCollectFrame) +
                                                 R"(, "tap": "OfflinePanel/root/Collect"})");
    const game_run::Outcome second =
        Tallomir({"--clock-offset", "3600", "--frames", kFrames, "--input", collect.string()});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::vector<BigAmount> collected = Collected(second);
    ASSERT_EQ(collected.size(), 1u) << second.out << second.err;
    const data::UserData afterSecond = Stored();
    const int away = afterSecond.offlineTime - afterFirst.offlineTime;
    EXPECT_GE(away, 3600);
    EXPECT_LT(away, 3600 + 60) << "an hour and the seconds between the runs";

    // The same run again, with nothing to collect: the difference is the offer alone.
    const game_run::Outcome third = Tallomir({"--clock-offset", "3600", "--frames", kFrames});
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_TRUE(Collected(third).empty()) << "the hour is not offered again";
    const data::UserData afterThird = Stored();
    const BigAmount payoutsOfARun = afterThird.gold - afterSecond.gold;
    EXPECT_EQ(afterSecond.gold - afterFirst.gold, collected[0] + payoutsOfARun);
}

}  // namespace
