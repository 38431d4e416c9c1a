// The end of a race through the real program: the car yard's race won by the
// autopilot, the triple claim taken by a script and paid by the desktop
// stand-in's video (made short in the data folder's settings), and the
// record holding each amount exactly once.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/core/world.hpp"
#include "platform/services/desktop/desktop_ad_service.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"
#include "support/temp_folder.hpp"
#include "support/yard_records.hpp"

namespace {

using Quorvane::BigAmount;

constexpr int kLevel = 5;  // past the free triples: the triple costs a video
// The splash has gone by the start tap. With this seed the race is won and
// the completed screen is up by frame 1700; its normal claim pops in two
// seconds after it opened, when the autopilot takes it, so the script's tap
// on the triple comes in between.
constexpr int kStartTapFrame = 250;
constexpr int kTripleTapFrame = 1740;
constexpr int kFrames = 1900;  // the video, the closing second, home

data::UserData Record() {
    data::UserData record = yard_test::Yard({5, 5, 9});
    record.curLvId = kLevel;
    return record;
}

int Occurrences(std::string_view text, std::string_view what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

struct LevelReward {
    BigAmount gold;
    int diamond = 0;
};

/// What finishing the level pays once, by the game's own tables and income rate for the record.
LevelReward OnceFor(const data::UserData& record) {
    rt::testing::SilencedLog quiet;
    rt::testing::ScopedSandbox sandbox{"end-race-run-reward"};
    sandbox.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(record));
    rt::World world;
    auto& data = world.CreateObject("DataManager").AddComponent<DataManager>();
    EXPECT_TRUE(world.RunUntil([&data] { return data.init(); }, 600));
    const DataManager::Level& level = data.GetLevelByID(record.curLvId);
    return {data.GetHangUpRate() * BigAmount(level.goldTimes), level.diamond};
}

class EndRaceRunTest : public game_run::GameRunTest {
protected:
    std::optional<data::UserData> Stored() const {
        const rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        return data::UserDataFromJson(store.GetString(DataManager::USER_DATA_KEY), nullptr);
    }

    rt::testing::TempFolder scripts_{"end-race-run-script"};
};

TEST_F(EndRaceRunTest, AWonRacesTripleByVideoIsPaidOnce) {
    const data::UserData before = Record();
    {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString(DataManager::USER_DATA_KEY, data::ToJson(before));
        store.SetFloat(rt::DesktopAdService::kVideoSecondsKey, 0.5f);
    }
    const std::filesystem::path script = scripts_.Path() / "triple.jsonl";
    std::ofstream(script) << R"({"frame": )" << kStartTapFrame << R"(, "tap": "MainPanel/Platform/Start"})" << "\n"
                          << R"({"frame": )" << kTripleTapFrame << R"(, "tap": "EndRacePanel/Completed/RewardX3"})"
                          << "\n";

    const game_run::Outcome run = Tallomir({"--autopilot", "--seed", "3", "--input", script.string(), "--frames",
                                            std::to_string(kFrames), "--ui-tree"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(R"("path":"MainPanel/Platform/Start","rect")"), std::string::npos) << "home again";

    const LevelReward once = OnceFor(before);
    const std::optional<data::UserData> after = Stored();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->curLvId, kLevel + 1);
    EXPECT_EQ(after->diamond, before.diamond + 3 * once.diamond) << "three times the level's diamonds, once";
    // The yard's cars paid during the race too, far less than one more claim would.
    const BigAmount gained = after->gold - before.gold;
    EXPECT_GE(gained, once.gold * 3);
    EXPECT_LT(gained, once.gold * 4);

    const std::string analytics = game_run::Contents(DataDir() / "analytics.jsonl");
    EXPECT_EQ(Occurrences(analytics, R"("RaceEndComlete:X3Click")"), 1);
    EXPECT_EQ(Occurrences(analytics, R"("RaceEndComlete:X3Reward")"), 1);
    EXPECT_EQ(Occurrences(analytics, R"("RaceEndComlete:Normal")"), 0) << "the autopilot's later tap was ignored";
    EXPECT_EQ(Occurrences(analytics, R"("itemId":"RaceEnd")"), 1);
}

}  // namespace
