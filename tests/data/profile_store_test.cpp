// The profile store: the first-run flag, the ruby balance and its events, the
// high score, rank and experience, and how each setting is read and written.
#include "data/car_user_data_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/settings_store.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

using Profile = CarUserDataManager;

// Tests the racing profile against a sandboxed settings store, checking both what the profile
// returns and what lands under each key. A launch builds a fresh scene with one profile in it; a
// relaunch also reopens the store, so only saved values survive. Many values are read when the
// profile sets itself up, so tests write settings, or set defaults in the configure callback,
// before launching. Logged errors are captured, and several tests count them to show that bad
// input is reported once.
class ProfileStoreTest : public ::testing::Test {
protected:
    /// A fresh scene holding the profile store, after its first frame;
    /// `configure` runs before the store sets itself up.
    Profile& Launch(const std::function<void(Profile&)>& configure = {}) {
        // The old scene goes first. Assigning the new one directly would build it while the old
        // profile was still alive, leaving two at once.
        world.reset();
        world = std::make_unique<rt::World>();
        rt::Object& object = world->CreateObject("profile");
        // Keeping the object inactive delays the profile's setup until SetActive(true), so
        // configure can still set defaults and subscribe to the events that setup raises.
        object.SetActive(false);
        auto& profile = object.AddComponent<Profile>();
        if (configure) configure(profile);
        object.SetActive(true);
        world->RunFrames(1);
        return profile;
    }

    /// The game closes and starts again: the settings come back from their file.
    Profile& Relaunch() {
        // The scene is torn down before the store is reopened, so no component is left alive
        // across the change. Profile references from before this call are invalid afterwards.
        world.reset();
        sandbox.ReopenStore();
        return Launch();
    }

    rt::testing::CapturedErrors errors;
    rt::testing::ScopedSandbox sandbox{"profile"};
    // Declared last and so destroyed first, while the store and the error capture still exist.
    std::unique_ptr<rt::World> world;
};

// ---- first run -------------------------------------------------------------

TEST_F(ProfileStoreTest, FirstRunIsNewAndTheNextRunIsNot) {
    EXPECT_TRUE(Launch().IsNewUser());
    // The stored flag is the opposite of its key's name: 1 means that the game has run before. The
    // fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(sandbox.Store().GetInt("IsNewUser", -1), 1);
    EXPECT_FALSE(Relaunch().IsNewUser());
}

TEST_F(ProfileStoreTest, SetNewUserStoresTheOppositeFlag) {
    Profile& profile = Launch();
    BaseUserDataManager::SetNewUser(true);
    EXPECT_TRUE(profile.IsNewUser());
    EXPECT_EQ(sandbox.Store().GetInt("IsNewUser", -1), 0);
    BaseUserDataManager::SetNewUser(false);
    EXPECT_FALSE(profile.IsNewUser());
    EXPECT_EQ(sandbox.Store().GetInt("IsNewUser", -1), 1);
}

TEST_F(ProfileStoreTest, InstanceIsTheRacingProfileOnlyWhenTheSceneHoldsOne) {
    {
        // The inner block ends this scene before the launch below, so the two profiles never exist
        // together.
        rt::World plainScene;
        plainScene.CreateObject("profile").AddComponent<BaseUserDataManager>();
        EXPECT_NE(BaseUserDataManager::Instance(), nullptr);
        EXPECT_EQ(Profile::Instance(), nullptr);
    }
    Profile& profile = Launch();
    EXPECT_EQ(Profile::Instance(), &profile);
}

// ---- ruby balance ----------------------------------------------------------

TEST_F(ProfileStoreTest, BalanceIsReadFromTextOrAWholeNumberWhenTheStoreSetsUp) {
    struct Case {
        const char* stored;
        std::function<void(rt::SettingsStore&)> write;
        double balance;
        const char* storedAfter;
        bool logsError;
    };
    // The default of 120 applies when nothing is stored or the text is no number, and only the
    // latter logs an error. A stored 0 is a real balance and is not replaced. An integer is
    // accepted and comes back from the store as text.
    const Case cases[] = {
        {"nothing: the designer's default", [](rt::SettingsStore&) {}, 120, "120", false},
        {"decimal text", [](rt::SettingsStore& s) { s.SetString("CurrencyKey", "37.5"); }, 37.5, "37.5", false},
        {"text 0", [](rt::SettingsStore& s) { s.SetString("CurrencyKey", "0"); }, 0, "0", false},
        {"an integer", [](rt::SettingsStore& s) { s.SetInt("CurrencyKey", 250); }, 250, "250", false},
        {"text that is no number", [](rt::SettingsStore& s) { s.SetString("CurrencyKey", "lots"); }, 120, "120", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Setup writes the balance back, so without this each case would start with the last one's
        // value.
        sandbox.Store().DeleteAll();
        errors.Clear();
        c.write(sandbox.Store());
        Profile& profile = Launch([](Profile& p) { p.DefaultCurrency = 120; });
        EXPECT_EQ(profile.Currency(), c.balance);
        EXPECT_EQ(profile.VisibleCurrency(), c.balance);
        EXPECT_EQ(sandbox.Store().GetString("CurrencyKey"), c.storedAfter);
        EXPECT_EQ(errors.Lines().size(), c.logsError ? 1u : 0u);
    }
}

TEST_F(ProfileStoreTest, BalanceEventsCarryTheValues) {
    std::vector<double> balances;
    std::vector<std::pair<double, bool>> shown;
    Profile& profile = Launch([&](Profile& p) {
        p.DefaultCurrency = 40;
        // Subscribed before setup, so the lists also catch the first events, which announce the
        // starting balance of 40.
        p.OnCurrencyUpdate.AddUnowned([&](double value) { balances.push_back(value); });
        p.OnVisibleCurrencyUpdate.AddUnowned([&](double value, bool instant) { shown.emplace_back(value, instant); });
    });
    EXPECT_EQ(balances, std::vector<double>{40});
    EXPECT_EQ(shown, (std::vector<std::pair<double, bool>>{{40, true}}));

    profile.SetCurrency(55);
    profile.SetVisibleCurrency(12);
    profile.SetVisibleCurrencyInstant(3);
    // Brings the shown balance to the real 55 at once. The real balance does not change, so its
    // own list gets no new entry.
    profile.SyncCurrency();
    EXPECT_EQ(balances, (std::vector<double>{40, 55}));
    EXPECT_EQ(shown, (std::vector<std::pair<double, bool>>{{40, true}, {12, false}, {3, true}, {55, true}}));
    EXPECT_EQ(profile.VisibleCurrencyInstant(), 55);
}

TEST_F(ProfileStoreTest, NegativeBalanceIsKeptAsZero) {
    Profile& profile = Launch();
    std::vector<double> balances;
    profile.OnCurrencyUpdate.AddUnowned([&](double value) { balances.push_back(value); });
    // The value is raised to zero before it is kept, stored and announced, so listeners never see
    // -20.
    profile.SetCurrency(-20);
    EXPECT_EQ(profile.Currency(), 0);
    EXPECT_EQ(sandbox.Store().GetString("CurrencyKey"), "0");
    EXPECT_EQ(balances, std::vector<double>{0});
}

// ---- high score ------------------------------------------------------------

TEST_F(ProfileStoreTest, HighScoreRisesOnTiesAndBetterScoresOnly) {
    sandbox.Store().SetFloat("HighScore", 50);
    Profile& profile = Launch();
    EXPECT_EQ(profile.HighScore(), 50);
    EXPECT_TRUE(profile.AddNewScore(50.0f)) << "a tie counts as a new high score";
    EXPECT_FALSE(profile.AddNewScore(49.5f));
    // The rejected 49.5 must not have overwritten the stored 50.
    EXPECT_EQ(sandbox.Store().GetFloat("HighScore"), 50);
    EXPECT_TRUE(profile.AddNewScore(260));
    EXPECT_EQ(profile.HighScore(), 260);
    EXPECT_EQ(sandbox.Store().GetFloat("HighScore"), 260);
}

TEST_F(ProfileStoreTest, HighScoreDefaultsLevelsAndResetInMemoryOnly) {
    Profile& profile = Launch([](Profile& p) {
        p.DefaultHighscore = 250;
        p.PointPerLevel = 100;
    });
    EXPECT_EQ(profile.HighScore(), 250);
    // 250 points at 100 per level make 2 whole levels; the rest is dropped.
    EXPECT_EQ(profile.GetLevelForPoint(), 2);
    profile.AddNewScore(299.5f);
    profile.ResetHighScore();
    EXPECT_EQ(profile.HighScore(), 0);
    EXPECT_EQ(profile.GetLevelForPoint(), 0);
    // The reset leaves the key alone, so the earlier score of 299.5 is still in the store and only
    // the value in memory is 0.
    EXPECT_EQ(sandbox.Store().GetFloat("HighScore"), 299.5f);
}

TEST_F(ProfileStoreTest, LevelsOfAScoreNeedPositivePointsPerLevel) {
    Profile& profile = Launch([](Profile& p) { p.DefaultHighscore = 500; });
    // Zero points per level would mean a division by zero; the answer is level 0 with one logged
    // error.
    profile.PointPerLevel = 0;
    EXPECT_EQ(profile.GetLevelForPoint(), 0);
    EXPECT_EQ(errors.Lines().size(), 1u);
}

// ---- last race -------------------------------------------------------------

TEST_F(ProfileStoreTest, ExpPointsStayBetweenZeroAndThree) {
    struct Case {
        std::optional<float> stored;
        float added;
        float result;
    };
    // A missing key counts as 0, so adding 1.5 gives 1.5. 2.5 + 1 is cut from 3.5 to 3, and 0.5 -
    // 2 is raised from -1.5 to 0.
    const Case cases[] = {{std::nullopt, 1.5f, 1.5f}, {2.5f, 1, 3}, {0.5f, -2, 0}};
    Profile& profile = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        // All cases share one profile, so they pass only if AddExpPoint reads the key afresh on
        // each call.
        sandbox.Store().DeleteKey("ExpPoint");
        if (c.stored) sandbox.Store().SetFloat("ExpPoint", *c.stored);
        profile.AddExpPoint(c.added);
        EXPECT_EQ(sandbox.Store().GetFloat("ExpPoint", -1), c.result);
    }
}

TEST_F(ProfileStoreTest, DifficultyFollowsTheLastRankClampedToTheField) {
    Profile& profile = Launch();
    EXPECT_EQ(profile.GetDifficultyRate(), 0) << "no race yet counts as finishing 10th";
    // The rate is (10 - rank) / 9 with the rank held between 1 and 10: rank 4 gives 6/9, rank 0
    // counts as 1 and rank 15 as 10.
    const std::pair<int, float> cases[] = {{10, 0}, {1, 1}, {0, 1}, {4, 6.0f / 9}, {15, 0}};
    for (const auto& [rank, rate] : cases) {
        profile.SetLastRanking(rank);
        // The rank is stored as given, even 0 or 15; the limits apply only when the rate is worked
        // out.
        EXPECT_EQ(sandbox.Store().GetInt("LastRank"), rank);
        EXPECT_FLOAT_EQ(profile.GetDifficultyRate(), rate) << "last rank " << rank;
    }
}

// ---- rank and experience ---------------------------------------------------

TEST_F(ProfileStoreTest, RequiredExperienceGrowsWithTheRankUpTo300) {
    // The step between ranks grows by 10 each time: 30, then +10, +20, +30 and so on. Rank 8 would
    // come to 310, so that is where the cap of 300 first applies.
    const std::pair<int, int> cases[] = {{1, 30},  {2, 40},  {3, 60},  {4, 90},  {5, 130},
                                         {6, 180}, {7, 240}, {8, 300}, {12, 300}};
    Profile& profile = Launch();
    for (const auto& [rank, required] : cases) {
        profile.SetCurrentRank(rank);
        EXPECT_EQ(profile.GetRequiredExperience(), required) << "rank " << rank;
    }
}

TEST_F(ProfileStoreTest, PlayerRankIsTheRacingProfilesRankElseTheFirst) {
    {
        // Even with no profile in the scene the static call must give a usable rank, so it falls
        // back to 1.
        rt::World emptyScene;
        EXPECT_EQ(Profile::PlayerRank(), 1);
    }
    {
        rt::World plainScene;
        plainScene.CreateObject("profile").AddComponent<BaseUserDataManager>();
        EXPECT_EQ(Profile::PlayerRank(), 1) << "a plain profile store keeps no rank";
    }
    // Written before the launch, because the profile keeps the rank once it has read it.
    sandbox.Store().SetInt("pomerlyn.currentRank", 7);
    Launch();
    EXPECT_EQ(Profile::PlayerRank(), 7);
}

TEST_F(ProfileStoreTest, ExperienceRaisesTheRankSpendingWhatTheStartingRankRequires) {
    struct Case {
        int rank;
        double experience;
        int rankAfter;
        double left;
        const char* storedText;
    };
    // Every step costs what the starting rank requires, not what each rank passed would. Rank 1
    // with 75 spends 30 twice and ends at rank 3 with 15; charging 30 and then 40 would leave 5.
    // Rank 4 with 185 spends 90 twice. Meeting the requirement exactly moves up with 0 left, and a
    // negative amount becomes 0 without lowering the rank.
    const Case cases[] = {
        {1, 75, 3, 15, "15"},    {1, 29.5, 1, 29.5, "29.5"}, {1, 30, 2, 0, "0"},
        {4, 185, 6, 5, "5"},     {8, 650, 10, 50, "50"},     {3, -5, 3, 0, "0"},
    };
    Profile& profile = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", experience " << c.experience);
        profile.SetCurrentRank(c.rank);
        profile.SetExperience(c.experience);
        EXPECT_EQ(profile.CurrentRank(), c.rankAfter);
        EXPECT_EQ(sandbox.Store().GetInt("pomerlyn.currentRank"), c.rankAfter);
        EXPECT_EQ(profile.Experience(), c.left);
        EXPECT_EQ(sandbox.Store().GetString("pomerlyn.experience"), c.storedText);
    }
}

TEST_F(ProfileStoreTest, EndlessExperienceIsRefused) {
    Profile& profile = Launch();
    profile.SetExperience(12);
    // Taking a requirement away from infinity leaves infinity, so spending it on ranks would never
    // finish. The call is refused and the earlier 12 stays.
    profile.SetExperience(std::numeric_limits<double>::infinity());
    EXPECT_EQ(profile.Experience(), 12);
    EXPECT_EQ(profile.CurrentRank(), 1);
    EXPECT_EQ(errors.Lines().size(), 1u);
}

TEST_F(ProfileStoreTest, ExperienceIsReadFromItsTextOnceTheStoreIsActive) {
    sandbox.Store().SetString("pomerlyn.experience", "12.5");
    EXPECT_EQ(Launch().Experience(), 12.5);
    // The key is overwritten while the first profile is still alive; the new value counts because
    // the next launch builds a new one. Unreadable text gives 0 and one error.
    sandbox.Store().SetString("pomerlyn.experience", "plenty");
    EXPECT_EQ(Launch().Experience(), 0);
    EXPECT_EQ(errors.Lines().size(), 1u);
}

TEST_F(ProfileStoreTest, FillRatioIsTheShareOfTheRequirementNeverQuiteEmpty) {
    Profile& profile = Launch();
    EXPECT_FLOAT_EQ(profile.GetFillRatio(), 0.05f) << "no experience yet";
    profile.SetExperience(15);
    EXPECT_FLOAT_EQ(profile.GetFillRatio(), 0.5f);
    // 1 of 30 is about 0.033, which is raised to the floor of 0.05.
    profile.SetExperience(1);
    EXPECT_FLOAT_EQ(profile.GetFillRatio(), 0.05f);
    // Rank 4 requires 90, so the 50 stays unspent. Going back to rank 1 spends nothing either,
    // which leaves 50 against 30, a ratio of 1.67 held to 1.
    profile.SetCurrentRank(4);
    profile.SetExperience(50);
    profile.SetCurrentRank(1);
    EXPECT_FLOAT_EQ(profile.GetFillRatio(), 1.0f) << "more than the rank requires";
}

// ---- settings of the racing profile ----------------------------------------

struct Setting {
    const char* key;
    int absent;  // booleans as 1 and 0
    int other;   // a value other than the default
    // True if the getter goes to the store on each call; false if it keeps the value it read
    // first.
    bool readsEveryTime;
    // Reads and writes pass through int so that flags and numbers can share one table and the same
    // checks.
    std::function<int(Profile&)> read;
    std::function<void(Profile&, int)> write;
};

// One table drives the three tests below, so a setting added here is checked for its default, its
// writing and its caching. The list is built once, on the first call.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
        {"PlayCounter", 0, 7, true, [](Profile& p) { return p.PlayCounter(); },
         [](Profile& p, int v) { p.SetPlayCounter(v); }},
        {"TutorialShown", 0, 1, true, [](Profile& p) { return int{p.IsTutorialShown()}; },
         [](Profile& p, int v) { p.SetIsTutorialShown(v != 0); }},
        {"GameplayTime", 0, 95, false, [](Profile& p) { return p.GameplayTime(); },
         [](Profile& p, int v) { p.SetGameplayTime(v); }},
        {"IsVIPShown", 0, 1, false, [](Profile& p) { return int{p.WillShowVIPMarket()}; },
         [](Profile& p, int v) { p.SetWillShowVIPMarket(v != 0); }},
        {"IsVIPPopupShown", 1, 0, false, [](Profile& p) { return int{p.WillShowVIPPopup()}; },
         [](Profile& p, int v) { p.SetWillShowVIPPopup(v != 0); }},
        {"pomerlyn.currentRank", 1, 6, false, [](Profile& p) { return p.CurrentRank(); },
         [](Profile& p, int v) { p.SetCurrentRank(v); }},
        {"pomerlyn.IsMultiplierUnlocked", 0, 1, true, [](Profile& p) { return int{p.IsMultiplierUnlocked()}; },
         [](Profile& p, int v) { p.SetIsMultiplierUnlocked(v != 0); }},
        {"pomerlyn.HasPlayedMultiplayer", 0, 1, true, [](Profile& p) { return int{p.HasPlayedMultiplayer()}; },
         [](Profile& p, int v) { p.SetHasPlayedMultiplayer(v != 0); }},
    };
    return settings;
}

TEST_F(ProfileStoreTest, AbsentSettingsReadTheirDefaults) {
    Profile& profile = Launch();
    for (const Setting& setting : Settings()) {
        EXPECT_EQ(setting.read(profile), setting.absent) << setting.key;
    }
}

TEST_F(ProfileStoreTest, SettingsAreWrittenThroughAtOnce) {
    Profile& profile = Launch();
    for (const Setting& setting : Settings()) {
        setting.write(profile, setting.other);
        // The fallback of -1 matches no value in the table, so a key that was never written cannot
        // pass, even where 0 is expected.
        EXPECT_EQ(sandbox.Store().GetInt(setting.key, -1), setting.other) << setting.key;
        EXPECT_EQ(setting.read(profile), setting.other) << setting.key;
    }
}

TEST_F(ProfileStoreTest, OnlySomeSettingsSeeAChangeMadeBehindTheStoresBack) {
    Profile& profile = Launch();
    for (const Setting& setting : Settings()) {
        // The first read makes a caching getter take its value before the store changes. Without
        // it, a setting read only once would pick up the new value and look uncached.
        setting.read(profile);
        sandbox.Store().SetInt(setting.key, setting.other);
        EXPECT_EQ(setting.read(profile), setting.readsEveryTime ? setting.other : setting.absent) << setting.key;
    }
}

TEST_F(ProfileStoreTest, ChosenCarAndLevelDefaultsAreWrittenBack) {
    Profile& profile = Launch();
    EXPECT_EQ(profile.SelectedCarId(), 4);
    EXPECT_EQ(profile.SelectedLevelId(), 1);
    // Reading a default also saves it. The fallback of -1 proves that the key exists now and that
    // the 4 does not come from the lookup itself.
    EXPECT_EQ(sandbox.Store().GetInt("LastSelectedCarIndex", -1), 4);
    EXPECT_EQ(sandbox.Store().GetInt("LastSelectedLevelIndex", -1), 1);
    EXPECT_TRUE(profile.WillShowRoutineVIPPopup());
}

TEST_F(ProfileStoreTest, ChosenCarAndLevelComeBackOnTheNextRun) {
    Profile& profile = Launch();
    profile.SetSelectedCarId(9);
    profile.SetSelectedLevelId(3);
    // The first profile is destroyed here, so only the new reference may be used from this point.
    Profile& next = Relaunch();
    EXPECT_EQ(next.SelectedCarId(), 9);
    EXPECT_EQ(next.SelectedLevelId(), 3);
}

// ---- without a settings store ----------------------------------------------

TEST_F(ProfileStoreTest, WithoutASettingsStoreValuesLiveInMemoryAndThatIsLoggedOnce) {
    // Must come before the launch, so that setup itself already runs without a store.
    rt::SettingsStore::SetCurrent(nullptr);
    Profile& profile = Launch([](Profile& p) { p.DefaultCurrency = 8; });
    EXPECT_TRUE(profile.IsNewUser());
    EXPECT_EQ(profile.Currency(), 8);
    profile.SetPlayCounter(2);
    profile.SetExperience(40);
    EXPECT_EQ(profile.PlayCounter(), 2);
    // Rank 1 spends 30 of the 40, so the profile reaches rank 2 with 10 left, the same as with a
    // store.
    EXPECT_EQ(profile.CurrentRank(), 2);
    EXPECT_EQ(profile.Experience(), 10);
    // Several reads and writes went without a store by now, yet only one error may be logged.
    EXPECT_EQ(errors.Lines().size(), 1u);
}

}  // namespace
