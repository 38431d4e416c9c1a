// A new player's first sessions through the real program, from a fresh data
// folder, as scripted taps on the screens a player sees: win the first race
// and take its triple claim; buy, merge and claim the new car as the yard's
// tutorial asks; lose the second race, watch the continue video, lose again
// and claim; come back an hour later on the developer's clock and collect
// what the yard earned, and the daily calendar's first day that greets the
// returning player; buy a diamond pack in the desktop store and spend ten
// of its diamonds on gas. Every amount reaches the record exactly once.
//
// The frames hold for the seed (a small window draws faster): the first race is the
// autopilot's, the second nobody's (the car drives into the first wall).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/table_check.hpp"
#include "data/user_data.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"

namespace {

using game_run::GameRunTest;

constexpr const char* kFirstRace = R"({"frame": 1120, "tap": "EndRacePanel/Completed/RewardX3"}
{"frame": 1240, "tap": "MainPanel/Tutorial/TapBuy/Hole/Button"}
{"frame": 1270, "drag": ["MainPanel/Board/Slot1", "MainPanel/Board/Slot2"], "frames": 20}
{"frame": 1380, "tap": "NewCarPanel/root/Claim"}
)";
constexpr const char* kLostRace = R"({"frame": 260, "tap": "MainPanel/Tutorial/TapStart/Hole/Button"}
{"frame": 720, "tap": "ContinuePanel/root/WatchVideo"}
{"frame": 1520, "tap": "EndRacePanel/Failed/Reward"}
)";
// The calendar greets the returning player once the offer of the hour away is taken.
constexpr const char* kAnHourLater = R"({"frame": 270, "tap": "OfflinePanel/root/Collect"}
{"frame": 400, "tap": "DailyRewardsPopup/root/Claim"}
{"frame": 410, "tap": "MainPanel/TopBar/Diamond/Shop"}
{"frame": 440, "tap": "ShopPanel/root/Center/4/Buy"}
{"frame": 450, "tap": "DesktopPurchaseOverlay/Screen/Panel/Buy"}
{"frame": 480, "tap": "ShopPanel/root/Close"}
{"frame": 510, "tap": "MainPanel/TopBar/Gas/Add"}
{"frame": 540, "tap": "GasExchangePanel/root/Exchange"}
)";
constexpr const char* kBoughtPack = "tallomir_pay_item_3";

class FirstSessionRunTest : public GameRunTest {
protected:
    game_run::Outcome Play(const char* script, std::vector<std::string> args) {
        const std::filesystem::path file = DataDir() / "script.jsonl";
        std::ofstream(file) << script;
        args.insert(args.end(), {"--seed", "1", "--window", "240x240", "--input", file.string()});
        return Tallomir(args);
    }
    data::UserData Stored() const {
        const rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        return *data::UserDataFromJson(store.GetString("USER_DATA_KEY"), nullptr);
    }
    void SetVideoSeconds(double seconds) const {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetFloat("desktop.ads.videoSeconds", static_cast<float>(seconds));
    }
    /// How many analytics events name `id` (a design event's id or a resource event's item).
    int Sent(const std::string& id) const {
        const std::string log = game_run::Contents(DataDir() / "analytics.jsonl");
        int count = 0;
        for (const std::string& key : {"\"id\":\"" + id + "\"", "\"itemId\":\"" + id + "\""}) {
            for (std::size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++count;
        }
        return count;
    }

    const ConfigTables& tables = Tables();

private:
    static const ConfigTables& Tables() {
        static const TableSetCheck packed = CheckTableFolder(rt::Assets::Root() / "data");
        return packed.tables;
    }
};

TEST_F(FirstSessionRunTest, EachAmountReachesTheRecordOnce) {
    ASSERT_TRUE(CheckTableFolder(rt::Assets::Root() / "data").problems.empty());
    const data::Base& base = tables.baseConfig;
    const int levelOneDiamonds = tables.GetLevelByID(1).diamond;
    const int carTwoReward = tables.GetCarByID(2).reward;

    const game_run::Outcome first = Play(kFirstRace, {"--autopilot", "--frames", "1420"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const data::UserData won = Stored();
    EXPECT_EQ(won.curLvId, 2);
    EXPECT_EQ(won.diamond, base.initDiamond + 3 * levelOneDiamonds + carTwoReward);
    EXPECT_EQ(Sent("RaceEndComlete:SkipX3Reward"), 1) << "the first levels' triple is free";
    EXPECT_EQ(Sent("NewCar:Normal"), 1);

    SetVideoSeconds(1);
    const game_run::Outcome lost = Play(kLostRace, {"--frames", "1580"});
    ASSERT_EQ(lost.exitCode, 0) << lost.out << lost.err;
    const data::UserData failed = Stored();
    EXPECT_EQ(failed.curLvId, 2) << "a lost race keeps the level";
    EXPECT_EQ(failed.gas, won.gas - base.useGas) << "one race's gas, the continue costs none";
    EXPECT_EQ(failed.diamond, won.diamond);
    EXPECT_GT(failed.gold, won.gold);
    EXPECT_EQ(Sent("Relive:AdEnd"), 1);
    EXPECT_EQ(Sent("RaceEndFail:Normal"), 1);

    const game_run::Outcome later = Play(kAnHourLater, {"--clock-offset", "3600", "--frames", "570"});
    ASSERT_EQ(later.exitCode, 0) << later.out << later.err;
    const data::UserData back = Stored();
    EXPECT_EQ(Sent("Offline:Close"), 1);
    ASSERT_EQ(back.grantedPurchases.size(), 1u);
    EXPECT_EQ(Sent(kBoughtPack), 1);
    const auto pack = std::ranges::find(tables.shops, std::string(kBoughtPack), &data::Shop::id);
    ASSERT_NE(pack, tables.shops.end());
    EXPECT_EQ(back.diamond, failed.diamond + pack->diamond - base.diamond2Gas);
    EXPECT_EQ(back.gas, base.gasMax + base.gas2Diamond) << "an hour refills the tank, the exchange tops it up";
    EXPECT_EQ(Sent("ExChange:1"), 1);
    const rt::SettingsStore settings(rt::SettingsStore::DefaultFile(DataDir()));
    EXPECT_EQ(settings.GetInt("ClaimedDay"), 1) << "the calendar's first day, claimed once";
    EXPECT_EQ(settings.GetString("CurrencyKey"), "10") << "its rubies";
    EXPECT_GT(back.gold, failed.gold);
}

}  // namespace
