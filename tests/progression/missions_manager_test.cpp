// The mission chain: only the active mission counts, claims pay once, the
// skip price rises and is charged once, and damaged keys read as not started.
#include "progression/missions_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/base_user_data_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/system/settings_store.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// Runs the mission chain against a sandboxed settings store and a real profile component. Start
// builds a fresh world over the same store, which is how the tests simulate a restart. From there
// EventReport moves progress, CheckMissionCompleted turns a reached target into a completion, and
// claims and skips move the profile's currency. A mission's flags sit under its key plus a suffix,
// as in ACompleted, and its progress under the bare key, so a test can seed or damage them before
// Start.
BaseMission Rubies(const std::string& key, int target, int reward = 7, bool persistent = true, bool additive = true) {
    return BaseMission(key, "Collect rubies", MissionsType::RubiesCollected, persistent, additive, target, key, reward);
}

// A chain of three ruby missions (targets 5, 10, 20) over a profile that first holds 100 rubies.
class MissionsTest : public ::testing::Test {
protected:
    // A second call stands for a restart: emplace destroys the old world before building the new
    // one, while the store keeps its keys. References taken from the old world must not be used
    // afterwards.
    void Start(std::vector<BaseMission> chain = {Rubies("A", 5), Rubies("B", 10), Rubies("C", 20)}) {
        // Seeded only when absent, so a restart keeps the balance that earlier claims or skips
        // left.
        if (!store.HasKey(BaseUserDataManager::CurrencyKey)) store.SetString(BaseUserDataManager::CurrencyKey, "100");
        world.emplace();
        profile = &world->CreateObject("profile").AddComponent<BaseUserDataManager>();
        missions = &world->CreateObject("missions").AddComponent<MissionsManager>();
        // The chain and the prices are in place before the first frame runs, so any start-up work
        // on that frame sees them.
        missions->Missions = std::move(chain);
        missions->BaseSkipPrice = 10;
        missions->IncrementalSkipPrice = 5;
        world->RunFrames(1);
    }
    // Reports the whole target at once and then runs the check, since a report alone completes
    // nothing. Mission numbers count from 1 and list indices from 0, so Complete(1) feeds
    // Missions[0]. It works only on the active mission.
    void Complete(int number) {
        missions->EventReport(MissionsType::RubiesCollected, missions->Missions[number - 1].Target);
        missions->CheckMissionCompleted();
    }

    // Members are destroyed in reverse order, so the world and its components go before the
    // sandbox whose store they use.
    rt::testing::ScopedSandbox sandbox{"missions"};
    rt::SettingsStore& store = sandbox.Store();
    std::optional<rt::World> world;
    BaseUserDataManager* profile = nullptr;
    MissionsManager* missions = nullptr;
};

TEST_F(MissionsTest, OnlyTheActiveMissionCountsItsOwnType) {
    Start({Rubies("A", 5), BaseMission("B", "Crash", MissionsType::Crashes, true, true, 3, "B", 5), Rubies("C", 5)});
    missions->EventReport(MissionsType::Crashes, 2);  // not A's type: dropped, not kept for B
    missions->EventReport(MissionsType::RubiesCollected, 3);
    EXPECT_EQ(missions->Missions[0].CurrentValue(), 3);
    EXPECT_EQ(missions->Missions[1].CurrentValue(), 0);
    EXPECT_EQ(missions->Missions[2].CurrentValue(), 0);

    missions->EventReport(MissionsType::RubiesCollected, 2);
    missions->CheckMissionCompleted();
    EXPECT_EQ(missions->ActiveMission(), 1);
    // B is active now and counts crashes, so these nine rubies reach neither B nor C, although C
    // collects rubies.
    missions->EventReport(MissionsType::RubiesCollected, 9);
    EXPECT_EQ(missions->Missions[1].CurrentValue(), 0);
    EXPECT_EQ(missions->Missions[2].CurrentValue(), 0);
}

TEST_F(MissionsTest, ReportsOnlyMoveTheProgressUntilACheckCompletes) {
    Start();
    missions->EventReport(MissionsType::RubiesCollected, 50);
    EXPECT_EQ(missions->ActiveMission(), 0);
    EXPECT_FALSE(missions->Missions[0].IsCompleted());
    missions->CheckMissionCompleted();
    EXPECT_TRUE(missions->Missions[0].IsCompleted());
    EXPECT_EQ(missions->ActiveMission(), 1);
}

TEST_F(MissionsTest, ANonAdditiveMissionTakesTheLastValueReported) {
    Start({Rubies("A", 5, 7, true, false), Rubies("B", 5)});
    missions->EventReport(MissionsType::RubiesCollected, 8);
    // The 2 replaces the 8 instead of making 10. The 8 was past the target of 5, but no check ran
    // while it stood, so the mission stays open.
    missions->EventReport(MissionsType::RubiesCollected, 2);
    missions->CheckMissionCompleted();
    EXPECT_EQ(missions->Missions[0].CurrentValue(), 2);
    EXPECT_EQ(missions->ActiveMission(), 0);
}

TEST_F(MissionsTest, ProgressOutlivesARestartOnlyWhenPersistent) {
    Start({Rubies("A", 50, 7, true), Rubies("B", 50, 7, false)});
    missions->EventReport(MissionsType::RubiesCollected, 30);
    Start({Rubies("A", 50, 7, true), Rubies("B", 50, 7, false)});
    EXPECT_EQ(missions->Missions[0].CurrentValue(), 30);

    // Key A can still hold the 30 saved above, so the final 0 also needs a non-persistent mission
    // to ignore an old saved value.
    Start({Rubies("A", 50, 7, false), Rubies("B", 50, 7, false)});
    missions->EventReport(MissionsType::RubiesCollected, 30);
    Start({Rubies("A", 50, 7, false), Rubies("B", 50, 7, false)});
    EXPECT_EQ(missions->Missions[0].CurrentValue(), 0);
}

TEST_F(MissionsTest, AClaimPaysOnceAndOnlyForACompletedMission) {
    Start();
    EXPECT_FALSE(missions->MissionClaimed(1)) << "not completed yet";
    // Numbers 0 and 4 lie just outside the chain of three.
    EXPECT_FALSE(missions->MissionClaimed(0));
    EXPECT_FALSE(missions->MissionClaimed(4));
    EXPECT_EQ(profile->Currency(), 100);

    Complete(1);
    EXPECT_TRUE(missions->MissionClaimed(1));
    EXPECT_FALSE(missions->MissionClaimed(1)) << "a double tap";
    EXPECT_EQ(profile->Currency(), 107);
    // A claimed mission still counts as completed.
    EXPECT_EQ(missions->CompletedMissionCount(), 1);

    Start();  // the claim is on disk: a restart pays nothing more
    EXPECT_FALSE(missions->MissionClaimed(1));
    EXPECT_EQ(profile->Currency(), 107);
}

TEST_F(MissionsTest, TheSkipPriceRisesWithEverySkipAndIsChargedOnce) {
    // The fourth mission is still waiting after the third skip, so the active index ends at 3 and
    // not at -1.
    Start({Rubies("A", 5), Rubies("B", 5), Rubies("C", 5), Rubies("D", 5)});
    // The base of 10 plus 5 for each skip so far. The three charges add up to 45 and leave 55 of
    // the 100.
    const std::vector<int> prices = {10, 15, 20};
    double balance = 100;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(missions->CurrentSkipPrice(), prices[number - 1]);
        missions->MissionSkipped(number);
        balance -= prices[number - 1];
        EXPECT_EQ(profile->Currency(), balance);
        EXPECT_EQ(missions->ActiveMission(), number);
        missions->MissionSkipped(number);  // already skipped: a second tap charges nothing
        EXPECT_EQ(profile->Currency(), balance);
    }
    EXPECT_EQ(missions->CurrentSkipPrice(), 25);
    EXPECT_EQ(missions->GetSkippedMissionCount(), 3);
}

TEST_F(MissionsTest, OnlyTheActiveMissionCanBeSkipped) {
    Start();
    missions->MissionSkipped(2);
    EXPECT_EQ(profile->Currency(), 100);
    EXPECT_FALSE(missions->Missions[1].IsSkipped());
}

TEST_F(MissionsTest, ASkipThePlayerCannotAffordChangesNothing) {
    Start();
    profile->SetCurrency(9);
    EXPECT_FALSE(missions->CanAffordSkip());
    missions->MissionSkipped(1);
    EXPECT_EQ(profile->Currency(), 9);
    EXPECT_FALSE(missions->Missions[0].IsSkipped());
    EXPECT_EQ(missions->ActiveMission(), 0);
    // Only a skip that went through raises the price.
    EXPECT_EQ(missions->CurrentSkipPrice(), 10);
}

TEST_F(MissionsTest, WhenEveryMissionIsDoneReportsAreIgnored) {
    Start({Rubies("A", 5)});
    Complete(1);
    // With nothing left to do the index is -1 and the pointer null, so a caller has to check
    // before indexing Missions.
    EXPECT_EQ(missions->ActiveMission(), -1);
    EXPECT_EQ(missions->GetCurrentActiveMission(), nullptr);
    missions->EventReport(MissionsType::RubiesCollected, 3);
    EXPECT_EQ(missions->GetUnclaimedMissionCount(), 1);
}

TEST_F(MissionsTest, ClaimedMissionsAfterTheActiveOneAreNotCounted) {
    // A has no flags, so it is the first unfinished mission and therefore the active one. The
    // count covers only what lies before it, which here is nothing.
    store.SetInt("BCompleted", 1);
    store.SetInt("BClaimed", 1);
    Start();
    EXPECT_EQ(missions->ActiveMission(), 0);
    EXPECT_EQ(missions->CompletedMissionCount(), 0);
}

TEST_F(MissionsTest, ADamagedKeyReadsAsNotStarted) {
    struct Case {
        const char* name;
        void (*damage)(rt::SettingsStore&);
    };
    const std::vector<Case> cases = {
        {"flags as text", [](rt::SettingsStore& s) {
             s.SetString("ACompleted", "1");
             s.SetString("ASkipped", "yes");
         }},
        {"flags other than 1", [](rt::SettingsStore& s) {
             // Only the integer 1 means set. Testing for non-zero instead would take 2, -1 and 7
             // as true.
             s.SetInt("ACompleted", 2);
             s.SetInt("ASkipped", -1);
             s.SetInt("AClaimed", 7);
         }},
        {"flags as floats", [](rt::SettingsStore& s) { s.SetFloat("ACompleted", 1.0f); }},
        {"progress as text", [](rt::SettingsStore& s) { s.SetString("A", "999"); }},
        {"progress below zero", [](rt::SettingsStore& s) { s.SetInt("A", -40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the progress saved by the previous case, and the currency, which Start
        // seeds again.
        store.DeleteAll();
        c.damage(store);
        Start();
        EXPECT_EQ(missions->ActiveMission(), 0);
        EXPECT_EQ(missions->Missions[0].CurrentValue(), 0);
        EXPECT_FALSE(missions->Missions[0].IsCompleted());
        EXPECT_FALSE(missions->MissionClaimed(1));
        // Had the -40 been kept, this report would leave -38.
        missions->EventReport(MissionsType::RubiesCollected, 2);
        EXPECT_EQ(missions->Missions[0].CurrentValue(), 2) << "it counts from 0";
    }
}

TEST_F(MissionsTest, ACompletedMissionShowsItsTargetAfterARestart) {
    // No progress is seeded, so the 5 read below can only come from the target.
    store.SetInt("ACompleted", 1);
    Start();
    EXPECT_EQ(missions->Missions[0].CurrentValue(), 5);
    EXPECT_EQ(missions->ActiveMission(), 1);
}

TEST(MissionChainTest, TheGamesChainIsLongEnoughForThePopupAndUsesDistinctKeys) {
    rt::testing::ScopedSandbox sandbox{"chain"};
    rt::World world;
    // Missions is not filled in here, so the checks run on the manager's own list.
    auto& missions = world.CreateObject("missions").AddComponent<MissionsManager>();
    world.RunFrames(1);
    ASSERT_GE(missions.Missions.size(), 7u);
    std::set<std::string> keys;
    for (const BaseMission& mission : missions.Missions) {
        // The second member is false for a key already in the set. Two missions with one key would
        // share their saved progress and flags.
        EXPECT_TRUE(keys.insert(mission.SaveKey).second) << mission.SaveKey;
        EXPECT_GT(mission.Target, 0);
    }
}

}  // namespace
