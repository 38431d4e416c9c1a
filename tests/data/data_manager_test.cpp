// The whole start-up of the game's data: record, tables, completion, event.
#include "data/data_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "config_server/config_server.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace std::chrono_literals;

// Starts the data manager in a sandboxed world and follows it from waking to the loaded event.
// Listeners are attached while its object is inactive; activating it creates or reads the record,
// and the frames that follow bring in the tables, complete the record and raise the event. The
// tests share the fixture's store, event list and counters, so a test that starts the game twice
// has to reset the loaded counter between the starts. Waiting goes through the world's frames,
// with a short sleep in each.
class DataManagerTest : public ::testing::Test {
protected:
    // The system language is process-wide state, so an override set by one test would otherwise
    // reach the tests after it.
    ~DataManagerTest() override { rt::SystemInfo::SetSystemLanguage(std::nullopt); }

    // The listeners are in place before the manager wakes, as the scene's splash screen is.
    DataManager& StartGame() {
        rt::Object& object = world.CreateObject("DataManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<DataManager>();
        manager.onResourceEvent = [this](const data::ResourceEvent& event) { events.push_back(event); };
        manager.EventDataLoadFish.AddUnowned([this] { ++loadedEvents; });
        manager.OnLoadProgress.AddUnowned([this](float p) { progress.push_back(p); });
        // The manager wakes inside this call: when it returns, the record is already in the store
        // and the instance is set, before any frame has run.
        object.SetActive(true);
        return manager;
    }

    // Network answers arrive in real time; pace the frames a little.
    bool RunUntilLoaded() {
        // Stops at the first loaded event or at the limit, and returns whether the event came, so
        // callers assert on it.
        return world.RunUntil(
            [&] {
                std::this_thread::sleep_for(1ms);
                return loadedEvents > 0;
            },
            5000);
    }

    rt::testing::ScopedSandbox sandbox{"data-manager"};
    rt::SettingsStore& store = sandbox.Store();
    rt::World world;
    std::vector<data::ResourceEvent> events;
    std::vector<float> progress;
    int loadedEvents = 0;
};

TEST_F(DataManagerTest, FirstStartOfflineLoadsPackedTablesAndCompletesTheRecord) {
    DataManager& manager = StartGame();
    EXPECT_FALSE(store.GetString(DataManager::USER_DATA_KEY).empty()) << "the new record is saved at creation";
    EXPECT_EQ(loadedEvents, 0) << "the event waits a frame after the tables are in";
    EXPECT_EQ(DataManager::Instance(), &manager);

    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(manager.init());
    EXPECT_EQ(loadedEvents, 1);
    // Pins every reported step and its order, with no repeats; the values are compared as exact
    // floats.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1}));
    EXPECT_GE(manager.tables.levels.size(), 20u);

    const DataManager::Base& base = manager.baseConfig();
    const DataManager::UserData& record = manager.userData();
    EXPECT_EQ(record.gold, base.initGold);
    EXPECT_EQ(record.diamond, base.initDiamond);
    EXPECT_EQ(record.gas, base.gasMax);
    EXPECT_EQ(record.randCount, base.initRandCount);
    // Three balances are granted but only diamonds and gas are reported as events; the starting
    // gold is not.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].currency, "Diamond");
    EXPECT_EQ(events[1].currency, "Gas");

    // Extra frames would reveal an event that is raised again each frame after loading.
    world.RunFrames(3);
    EXPECT_EQ(loadedEvents, 1) << "the event is raised once per start";
}

TEST_F(DataManagerTest, NewRecordIsUploadedToTheConfiguredEndpoint) {
    rt::testing::TempFolder served{"served"};
    tools::ConfigServer server{served.Path()};
    ASSERT_TRUE(server.Start());
    // The endpoint has to be in the store before the manager wakes, since waking is what creates
    // the new record.
    store.SetString(data::RecordUploader::kEndpointSettingKey, server.RootUrl());

    DataManager& manager = StartGame();
    ASSERT_TRUE(world.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return !server.Uploads().empty();
        },
        5000));
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].uuid, manager.record.user_uuid);
    // The id is 32 characters long; a UUID written with its hyphens would have 36.
    EXPECT_EQ(uploads[0].uuid.size(), 32u);
}

TEST_F(DataManagerTest, IncomeHookRunsEveryFrameOnceLoaded) {
    DataManager& manager = StartGame();
    int incomeUpdates = 0;
    manager.OnIncomeUpdate.AddUnowned([&] { ++incomeUpdates; });
    ASSERT_TRUE(RunUntilLoaded());
    // Updates may already have run by the time the wait ends, so only the five frames after this
    // point are counted.
    const int before = incomeUpdates;
    world.RunFrames(5);
    EXPECT_EQ(incomeUpdates, before + 5);
}

// A new record holds -1 balances until it is complete; a payout on top of one
// would leave the gold at 0 or more, and the starting gold would never come.
TEST_F(DataManagerTest, NothingReadsOrPaysFromANewRecordBeforeItIsComplete) {
    DataManager& manager = StartGame();
    // Any balance still below zero marks the record as not yet completed.
    const auto incomplete = [&] {
        const DataManager::UserData& user = manager.userData();
        return user.gold < 0 || user.diamond < 0 || user.gas < 0;
    };
    int payouts = 0;
    int payoutsFromAnIncompleteRecord = 0;
    // The listener joins after waking but before the first frame, so it sees each update the
    // frames raise.
    manager.OnIncomeUpdate.AddUnowned([&] {
        if (incomplete()) ++payoutsFromAnIncompleteRecord;
        manager.userData().gold += 1;  // as a parked car pays
        ++payouts;
    });
    int framesReadyButIncomplete = 0;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            // Samples every frame on the way: once the manager says it is ready, no balance may
            // still be negative.
            if (manager.init() && incomplete()) ++framesReadyButIncomplete;
            return loadedEvents > 0;
        },
        5000));
    world.RunFrames(3);
    EXPECT_EQ(payoutsFromAnIncompleteRecord, 0);
    EXPECT_EQ(framesReadyButIncomplete, 0);
    EXPECT_GE(payouts, 3);
    // Holds only if the starting gold was granted in full before the first payout and nothing
    // overwrote the payouts afterwards.
    EXPECT_EQ(manager.userData().gold, manager.baseConfig().initGold + payouts);
}

TEST_F(DataManagerTest, SecondStartKeepsThePlayersRecord) {
    {
        DataManager& first = StartGame();
        ASSERT_TRUE(RunUntilLoaded());
        // A recognisable change to the record, which the second start has to find again in the
        // store.
        first.userData().curLvId = 7;
        first.Save(false);
        world.Destroy(first.GetObject());
        world.RunFrame(0.01f);
    }
    // Without this reset the next wait would end at once on the first start's event.
    loadedEvents = 0;
    DataManager& second = StartGame();
    // Checked before any frame runs, because the stored record is read while the manager wakes.
    EXPECT_EQ(second.userData().curLvId, 7);
    ASSERT_TRUE(RunUntilLoaded());
    // The event list is not cleared between the starts, so a second grant would bring it to four.
    EXPECT_TRUE(events.size() == 2u) << "only the first start granted the starting balances";
}

TEST_F(DataManagerTest, LabelsBelowRootShowTheirKeysTextOnceTheTablesAreIn) {
    rt::SystemInfo::SetSystemLanguage("English");
    auto label = [&](const std::string& text, rt::Object* parent) -> rt::Text& {
        rt::Text& added = world.CreateObject("label", parent).AddComponent<rt::Text>();
        added.SetText(text);
        return added;
    };
    rt::Object& root = world.CreateObject("Root");
    rt::Object& hiddenPanel = world.CreateObject("panel", &root);
    // The label under this inactive panel must still be translated, so the search below Root has
    // to enter inactive objects as well.
    hiddenPanel.SetActive(false);
    const rt::Text& onScreen = label("lan.nomoreGold", &root);
    const rt::Text& hidden = label("lan.nomoreDiamond", &hiddenPanel);
    const rt::Text& notAKey = label("Lv 12", &root);
    // Holds a valid key but has no parent, which shows that only labels below Root are replaced.
    const rt::Text& outsideRoot = label("lan.nomoreGold", nullptr);

    StartGame();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(onScreen.GetText(), "Not enough gold");
    EXPECT_EQ(hidden.GetText(), "Not enough diamonds");
    EXPECT_EQ(notAKey.GetText(), "Lv 12");
    EXPECT_EQ(outsideRoot.GetText(), "lan.nomoreGold");
}

}  // namespace
