// The car yard as the game starts it: behind the splash nothing of it happens
// (a new player's first race waits for the splash to go), and once home it
// opens the settings and hosts the mode button.
#include <gtest/gtest.h>

#include <string>

#include "app/start_up.hpp"
#include "app/yard_scene.hpp"
#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "race/game_manager.hpp"
#include "screens/setting_panel.hpp"
#include "screens/splash.hpp"
#include "support/scoped_sandbox.hpp"
#include "yard/main_panel.hpp"
#include "yard/yard_fixture.hpp"

namespace {

// The yard is built first and handed to the start-up as its home screen, then the world runs frame
// by frame while the tests look at the splash, the race countdown and the yard's buttons. Start is
// a call of its own and not part of the constructor, so that a test can put a saved player into
// the sandbox's store before anything reads it. Without one the game begins with a new player.
constexpr int kFramesPerSecond = 60;

class YardStartUpTest : public ::testing::Test {
protected:
    void Start() {
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        yard = BuildYard(world);
        ASSERT_NE(yard, nullptr);
        screens = BuildStartUp(world, &yard->GetObject());
        ASSERT_TRUE(screens.splash);
    }
    bool SplashShown() const { return screens.splash->GetObject().ActiveSelf(); }
    bool RaceCountingDown() const { return GameManager::Instance()->countDown->ActiveSelf(); }

    rt::testing::ScopedSandbox sandbox{"yard-start-up"};
    rt::World world;
    MainPanel* yard = nullptr;
    StartUpScreens screens;
};

TEST_F(YardStartUpTest, ANewPlayersFirstRaceWaitsForTheSplashToGo) {
    Start();
    ASSERT_TRUE(world.RunUntil([] { return DataManager::Instance()->init(); }, 10 * kFramesPerSecond));
    // The tables are in, and a further second passes under the splash: time enough for a first
    // race that did not wait to begin its countdown.
    world.RunFrames(kFramesPerSecond);
    ASSERT_TRUE(SplashShown());
    EXPECT_FALSE(RaceCountingDown()) << "not behind the splash";
    // The gas is still at its maximum, so nothing has been spent on a race behind the splash
    // either.
    EXPECT_EQ(DataManager::Instance()->userData().gas, DataManager::Instance()->baseConfig().gasMax);
    ASSERT_TRUE(world.RunUntil([this] { return !SplashShown(); }, 5 * kFramesPerSecond));
    // The splash has only just gone; the yard gets one frame to notice before the countdown is
    // expected.
    world.RunFrames(1);
    EXPECT_TRUE(RaceCountingDown());
}

TEST_F(YardStartUpTest, TheYardsSettingsButtonOpensTheSettingsAndTheModeButtonIsThere) {
    // A saved yard with two cars makes this a returning player, whose yard is not taken over by a
    // first race.
    sandbox.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(yard_test::Yard({3, 4})));
    Start();
    ASSERT_TRUE(world.RunUntil([this] { return !SplashShown(); }, 10 * kFramesPerSecond));
    world.RunFrames(1);
    ASSERT_TRUE(yard->GetObject().ActiveSelf());
    EXPECT_NE(yard->GetObject().Find("Platform/ModeButton/TapToSwitch"), nullptr);
    ASSERT_TRUE(screens.settingPanel);
    EXPECT_FALSE(screens.settingPanel->GetObject().ActiveSelf());
    yard->settingBtn->onClick.Invoke();
    EXPECT_TRUE(screens.settingPanel->GetObject().ActiveSelf());
}

}  // namespace
