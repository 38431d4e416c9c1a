// A new player's first sessions through the real program, from a fresh data
// folder, as scripted taps on the screens a player sees: win the first race
// and take its triple claim; buy, merge and claim the new car as the yard's
// tutorial asks; lose the second race, watch the continue video, lose again
// and claim; come back an hour later on the developer's clock and collect
// what the yard earned, and the daily calendar's first day that greets the
// returning player; buy a diamond pack in the desktop store and spend ten
// of its diamonds on gas. Every amount reaches the record exactly once.
//
// And a new player's first two days with the rewards: the second race, won
// by the autopilot, picks up rubies on the road; the calendar's first day,
// three spins of the wheel (the second lands on the mystery box, whose video
// doubles the third), the first sign-in; a day later on the developer's
// clock the calendar's second day, the second sign-in, a third race whose
// rubies finish the first mission, and its claim.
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

#include "data/base_user_data_manager.hpp"
#include "data/sign_in.hpp"
#include "data/table_check.hpp"
#include "data/user_data.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/settings_store.hpp"
#include "progression/daily_rewards_manager.hpp"
#include "progression/mission_chain.hpp"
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
constexpr const char* kSecondRaceAndTheWheel = R"({"frame": 260, "tap": "MainPanel/Tutorial/TapStart/Hole/Button"}
{"frame": 1400, "tap": "EndRacePanel/Completed/RewardX3"}
{"frame": 1800, "tap": "DailyRewardsPopup/root/Claim"}
{"frame": 1900, "tap": "MainPanel/Wheel"}
{"frame": 1940, "tap": "RandPanel/root/Spin"}
{"frame": 2300, "tap": "RandPanel/root/Spin"}
{"frame": 2640, "tap": "OpenBoxPanel/root/Video"}
{"frame": 2800, "tap": "RandPanel/root/Spin"}
{"frame": 3150, "tap": "RandPanel/root/Close"}
{"frame": 3200, "tap": "MainPanel/Sign"}
{"frame": 3240, "tap": "SignPanel/root/Reward"}
{"frame": 3300, "tap": "SignPanel/root/Close"}
)";
constexpr const char* kADayLater = R"({"frame": 270, "tap": "OfflinePanel/root/Collect"}
{"frame": 480, "tap": "DailyRewardsPopup/root/Claim"}
{"frame": 560, "tap": "MainPanel/Sign"}
{"frame": 600, "tap": "SignPanel/root/Reward"}
{"frame": 660, "tap": "SignPanel/root/Close"}
{"frame": 720, "tap": "MainPanel/Platform/Start"}
{"frame": 2000, "tap": "EndRacePanel/Completed/RewardX3"}
{"frame": 2400, "tap": "MainPanel/Missions"}
{"frame": 2520, "tap": "MissionsPopup/root/List/Content/1/Claim"}
{"frame": 2620, "tap": "MissionsPopup/root/Close"}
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
    int StoredInt(std::string_view key) const {
        return rt::SettingsStore(rt::SettingsStore::DefaultFile(DataDir())).GetInt(key, 0);
    }
    /// The ruby balance, kept by the profile under its own key.
    int StoredRubies() const {
        const rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        return static_cast<int>(std::stod(store.GetString(BaseUserDataManager::CurrencyKey, "0")));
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

TEST_F(FirstSessionRunTest, TheFirstDaysRewardsReachTheRecordOnce) {
    const std::optional<data::SignRewards> signIn = data::ParseSignRewards(tables.baseConfig.signReward);
    ASSERT_TRUE(signIn);
    const std::array<int, daily::kDays> calendar = DailyRewardsManager().DailyRewards;
    const BaseMission firstMission = GameMissionChain().front();
    const std::string collected = firstMission.SaveKey;

    ASSERT_EQ(Play(kFirstRace, {"--autopilot", "--frames", "1420"}).exitCode, 0);
    const data::UserData first = Stored();
    EXPECT_EQ(StoredRubies(), 0);

    SetVideoSeconds(1);
    const game_run::Outcome second = Play(kSecondRaceAndTheWheel, {"--autopilot", "--frames", "3400"});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const data::UserData played = Stored();
    const int roadRubies = StoredInt(collected);
    EXPECT_GT(roadRubies, 0) << "the second level's road holds rubies on the autopilot's line";
    EXPECT_EQ(StoredRubies(), calendar[0] + roadRubies);
    EXPECT_EQ(StoredInt(DailyRewardsManager::ClaimedDayKey), 1);
    EXPECT_EQ(played.curLvId, 3);
    EXPECT_EQ(played.randCount, 0);
    EXPECT_EQ(Sent("Rand:Turn"), 3);
    EXPECT_EQ(Sent("Rand:BoxAdEnd"), 1);
    const std::string log = second.out + second.err;
    EXPECT_NE(log.find("paying 0 gold and 25 diamonds"), std::string::npos) << log;
    EXPECT_NE(log.find("paying 660 gold"), std::string::npos) << "the box doubles the next prize, 330 gold" << log;
    EXPECT_EQ(played.signCount, 1);
    EXPECT_EQ(played.diamond, first.diamond + 3 * tables.GetLevelByID(2).diamond + 25 + (*signIn)[0]);

    const game_run::Outcome later = Play(kADayLater, {"--clock-offset", "90000", "--autopilot", "--frames", "2800"});
    ASSERT_EQ(later.exitCode, 0) << later.out << later.err;
    const data::UserData back = Stored();
    EXPECT_EQ(StoredInt(DailyRewardsManager::ClaimedDayKey), 2);
    EXPECT_EQ(back.signCount, 2);
    EXPECT_EQ(Sent("Sign:Normal"), 2);
    EXPECT_EQ(back.curLvId, 4);
    EXPECT_EQ(back.diamond, played.diamond + (*signIn)[1] + 3 * tables.GetLevelByID(3).diamond);
    const int allRoadRubies = StoredInt(collected);
    EXPECT_GE(allRoadRubies, firstMission.Target) << "the third race's rubies finish the first mission";
    EXPECT_EQ(StoredInt(collected + "Claimed"), 1);
    EXPECT_EQ(StoredRubies(), calendar[0] + calendar[1] + allRoadRubies + firstMission.Reward);
}

}  // namespace
