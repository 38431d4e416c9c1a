// The yard's screens of rewards in the game run as a program: a wheel spin
// or a sign-in claim killed with SIGKILL a few frames after its tap is on
// disk whole, and the next start pays nothing more.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "data/user_data.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/killed_run.hpp"
#include "support/temp_folder.hpp"
#include "support/yard_records.hpp"

namespace {

using game_run::GameRunTest;
using Quorvane::BigAmount;

// The splash covers the yard for its first three seconds (180 frames).
constexpr int kOpenFrame = 200;
constexpr int kClaimFrame = kOpenFrame + 30;
// A touch on the screen's backdrop a few frames after the claim's tap: once
// the game has read it, the frame of the claim is over (the wheel still turns).
constexpr int kMarkFrame = kClaimFrame + 4;

class RewardScreensRunTest : public GameRunTest {
protected:
    RewardScreensRunTest() {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString("USER_DATA_KEY", data::ToJson(yard_test::Yard({3})));
    }

    data::UserData Stored() const {
        const rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        return *data::UserDataFromJson(store.GetString("USER_DATA_KEY"), nullptr);
    }

    /// Opens a screen from the yard, taps its claim and kills the game just after; what it logged.
    std::string KilledAfter(const std::string& yardButton, const std::string& claim) {
        const std::filesystem::path script = scripts_.Path() / "claim.jsonl";
        const std::filesystem::path recording = scripts_.Path() / "recorded.jsonl";
        const std::filesystem::path log = scripts_.Path() / "log.txt";
        std::ofstream(script) << Tap(kOpenFrame, yardButton) << Tap(kClaimFrame, claim) << R"({"frame": )"
                              << kMarkFrame << R"(, "touch": "down", "id": 1, "at": [540, 40]})" << "\n";
        game_run::RunKilledAt({TALLOMIR_GAME, "--headless", "--frames", "100000", "--data-dir", DataDir().string(),
                               "--input", script.string(), "--record", recording.string()},
                              recording, kMarkFrame, log);
        return game_run::Contents(log);
    }
    static std::string Tap(int frame, const std::string& path) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "tap": ")" + path + "\"}\n";
    }
    void Restart() {
        const game_run::Outcome restart = Tallomir({"--frames", "5"});
        ASSERT_EQ(restart.exitCode, 0) << restart.err;
    }

    rt::testing::TempFolder scripts_{"reward-run-script"};
};

TEST_F(RewardScreensRunTest, ASpinKilledWhileTheWheelTurnsHasTakenItsSpinAndPaidItsPrizeOnce) {
    const std::string logged = KilledAfter("MainPanel/Wheel", "RandPanel/root/Spin");
    if (HasFatalFailure()) return;
    std::smatch landed;
    const std::regex line(R"(\(WHEEL\) Spin landed on sector (\d), paying (\d+) gold and (\d+) diamonds)");
    ASSERT_TRUE(std::regex_search(logged, landed, line)) << logged;
    const BigAmount gold = *BigAmount::Parse(landed[2].str());
    const int diamonds = std::stoi(landed[3].str());

    const data::UserData killed = Stored();
    EXPECT_EQ(killed.randCount, 2) << "the spin is taken";
    EXPECT_EQ(killed.diamond, 50 + diamonds) << "and its prize paid, on disk together";
    EXPECT_GE(killed.gold, BigAmount(100000) + gold) << "with the cars' payouts besides";

    Restart();
    const data::UserData restarted = Stored();
    EXPECT_EQ(restarted.randCount, 2);
    EXPECT_EQ(restarted.diamond, killed.diamond) << "the next start pays nothing more";
}

TEST_F(RewardScreensRunTest, ASignInKilledJustAfterItsClaimIsOnDisk) {
    KilledAfter("MainPanel/Sign", "SignPanel/root/Reward");
    if (HasFatalFailure()) return;
    const data::UserData killed = Stored();
    EXPECT_EQ(killed.signCount, 1);
    EXPECT_EQ(killed.diamond, 50 + 10);

    Restart();
    const data::UserData restarted = Stored();
    EXPECT_EQ(restarted.signCount, 1);
    EXPECT_EQ(restarted.diamond, 60);
}

}  // namespace
