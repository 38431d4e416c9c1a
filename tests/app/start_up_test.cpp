// A game's start: the splash over the loading, then the quick-race home
// screen; the level typed there is checked against the tables, a race starts
// from it and comes back to it; the mode button switches between racing
// alone and against computer drivers and keeps the choice.

#include <gtest/gtest.h>

#include <string>

#include "app/race_scene.hpp"
#include "app/start_up.hpp"
#include "data/car_user_data_manager.hpp"
#include "platform/audio/audio.hpp"
#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"
#include "screens/car_loading_manager.hpp"
#include "screens/home_panel.hpp"
#include "screens/setting_panel.hpp"
#include "screens/splash.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/sounds_heard.hpp"

namespace {

// The race scene and the start-up screens are built in one world without a window, and the tests
// move it on by frames and call the screens' buttons and fields directly. Home runs the world
// until the splash has gone, and what a test needs of the home screen comes after it. Choices are
// read back from the profile and the racing manager, whose settings live in a sandbox of the
// test's own. Times are turned into frames at this rate.
constexpr int kFramesPerSecond = 60;

class StartUpTest : public ::testing::Test {
protected:
    // Silent, so the sounds are heard without a sound card.
    StartUpTest() {
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        race = BuildRaceScene(world);
        screens = BuildStartUp(world, nullptr);
    }

    // Adding a half rounds to the nearest frame, where plain truncation could lose one to a float
    // product just under a whole number: 2.9 seconds are 174 frames, 0.1 seconds are 6.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }
    /// Up to the home screen: the splash's least time and the tables.
    HomePanel& Home() {
        // At most 600 frames are run. A fatal assertion cannot be used in a function that returns
        // a value, so a splash that stays is reported and the test goes on.
        EXPECT_TRUE(world.RunUntil([this] { return !screens.splash->GetObject().ActiveSelf(); }, 10 * kFramesPerSecond));
        return *screens.homePanel;
    }
    CarUserDataManager& Profile() { return *CarUserDataManager::Instance(); }
    const std::string& Problem() { return screens.homePanel->problemText->GetText(); }
    // Setting the text and ending the input are two steps here, made without focus or key events;
    // the second hands the typed text to the panel for checking.
    void Type(const std::string& text) {
        screens.homePanel->inputLevel->SetText(text);
        screens.homePanel->OnLevelInputEnd();
    }
    rt::Object& ModeButton() { return *screens.homePanel->GetObject().Find("ModeButton"); }
    // The click is invoked on the button itself, so neither the touch position nor what lies over
    // the button plays a part.
    void TapModeButton() { ModeButton().GetComponent<rt::Button>()->onClick.Invoke(); }
    bool ModeShows(const char* container) { return ModeButton().Find(container)->ActiveSelf(); }
    std::string ModeLine() { return ModeButton().Find("TapToSwitch")->GetComponent<rt::Text>()->GetText(); }

    // Declared before the world, so it is set up first and taken down last: the world's objects
    // are built and destroyed while the sandbox is in place.
    rt::testing::ScopedSandbox sandbox_{"start_up"};
    rt::World world;
    RaceScene race;
    StartUpScreens screens;
};

TEST_F(StartUpTest, TheSplashGivesWayToTheHomeScreenOnceTheTablesAreIn) {
    ASSERT_TRUE(screens.splash && screens.homePanel);
    EXPECT_TRUE(screens.splash->GetObject().ActiveSelf());
    EXPECT_FALSE(screens.homePanel->GetObject().ActiveSelf());
    // 174 frames, just short of the 180 that make three seconds, so a splash that leaves as soon
    // as the tables are in would fail here.
    RunSeconds(2.9f);
    EXPECT_TRUE(screens.splash->GetObject().ActiveSelf()) << "at least three seconds";
    // Called for its wait alone; the tables and the home screen are checked once the splash is
    // gone.
    Home();
    EXPECT_TRUE(DataManager::Instance()->init());
    EXPECT_TRUE(screens.homePanel->GetObject().ActiveSelf());
    EXPECT_EQ(screens.homeScreen.Get(), &screens.homePanel->GetObject());
}

TEST_F(StartUpTest, TheLoadingManagerSetsUpTheDeviceAndKnowsTheGameHasJustStarted) {
    const CarLoadingManager* loading = CarLoadingManager::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsInitialLoad);
    EXPECT_EQ(world.Time().TargetFrameRate(), LoadingManager::kFramesPerSecond);
}

TEST_F(StartUpTest, TheHomeScreensTextsAreTranslated) {
    HomePanel& home = Home();
    EXPECT_EQ(home.GetObject().Find("Start/Caption")->GetComponent<rt::Text>()->GetText(), "Start");
    EXPECT_EQ(ModeButton().Find("Locked/Title")->GetComponent<rt::Text>()->GetText(), "Versus");
}

TEST_F(StartUpTest, TheSettingsButtonOpensTheSettingsWithAClickAndSoDoTheirSwitches) {
    HomePanel& home = Home();
    rt::testing::SoundsHeard& heard = rt::testing::SoundsHeard::Of(world);
    ASSERT_FALSE(screens.settingPanel->GetObject().ActiveSelf());
    home.GetObject().Find("Settings")->GetComponent<rt::Button>()->onClick.Invoke();
    EXPECT_TRUE(screens.settingPanel->GetObject().ActiveSelf());
    screens.settingPanel->OnClickShake();
    world.RunFrames(1);
    // One click for opening the settings and one for the shake switch, which is called directly on
    // the panel.
    EXPECT_EQ(heard.Count(AudioTypes::MenuButtonDown), 2);
}

// The name becomes the end of the test's name, so it may hold letters and digits only and must
// differ from the others.
struct BadLevelCase {
    const char* name;
    const char* typed;
    const char* problem;
};

class StartUpBadLevelTest : public StartUpTest, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(StartUpBadLevelTest, KeepsTheLevelBeforeAndSaysWhy) {
    HomePanel& home = Home();
    // A good level first gives the refused one something to fall back to. The level, the profile
    // and the field must all show 3 afterwards.
    Type("3");
    ASSERT_EQ(home.levelId, 3);
    Type(GetParam().typed);
    EXPECT_EQ(home.levelId, 3);
    EXPECT_EQ(Profile().SelectedLevelId(), 3);
    EXPECT_EQ(home.inputLevel->GetText(), "3");
    EXPECT_EQ(Problem(), GetParam().problem);
    EXPECT_TRUE(home.problemText->GetObject().ActiveSelf());
}

// The first six are not whole numbers from 1 and share one message; 25 is a number, but one past
// the last level, and gets its own. " 7" and "2.5" are the cases a lenient parse such as std::stoi
// would take as 7 and 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, StartUpBadLevelTest,
    ::testing::Values(BadLevelCase{"NotANumber", "abc", "Type a level number from 1"},
                      BadLevelCase{"Empty", "", "Type a level number from 1"},
                      BadLevelCase{"Zero", "0", "Type a level number from 1"},
                      BadLevelCase{"Negative", "-2", "Type a level number from 1"},
                      BadLevelCase{"Fraction", "2.5", "Type a level number from 1"},
                      BadLevelCase{"Spaced", " 7", "Type a level number from 1"},
                      BadLevelCase{"PastTheLastLevel", "25", "There is no level 25"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StartUpTest, AGoodLevelIsTakenAndClearsTheProblem) {
    HomePanel& home = Home();
    // A refused entry first, so that there is a problem on show for the good one to clear. 24 is
    // the highest level there is, the other side of the refused 25.
    Type("x");
    Type("24");
    EXPECT_EQ(home.levelId, 24);
    EXPECT_EQ(Profile().SelectedLevelId(), 24);
    EXPECT_FALSE(home.problemText->GetObject().ActiveSelf());
}

TEST_F(StartUpTest, StartRacesTheTypedLevelAndTheRaceComesBackToATouchableHomeScreen) {
    HomePanel& home = Home();
    Type("2");
    home.GetObject().Find("Start")->GetComponent<rt::Button>()->onClick.Invoke();
    // The home screen is hidden by its group's alpha and not by being switched off, so it has to
    // stop blocking touches as well, or it would swallow the race's while invisible.
    const rt::CanvasGroup& group = *home.GetObject().GetComponent<rt::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.BlocksRaycasts()) << "the race's touches pass through";
    ASSERT_TRUE(world.RunUntil([] { return GameManager::Instance()->IsStarted(); }, 10 * kFramesPerSecond));
    EXPECT_EQ(race.roadCreator->levelInfo.id, 2);

    // No frame runs between this call and the checks: the home screen has to be back at once.
    GameManager::Instance()->BackHome();
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts()) << "the home screen takes touches again";
}

TEST_F(StartUpTest, TheLockedModeButtonOnlyShakesItsLine) {
    Home();
    RunSeconds(0.1f);
    EXPECT_TRUE(ModeShows("Locked"));
    EXPECT_EQ(ModeLine(), "Complete 5 Challenges");
    TapModeButton();
    // A new profile starts in the mode against drivers, so a tap that got through the lock would
    // show here as false.
    EXPECT_TRUE(RacingManager::Instance()->IsMultiplayer());
    EXPECT_TRUE(ModeShows("Locked"));
}

TEST_F(StartUpTest, TheUnlockedModeButtonSwitchesTheModeAndKeepsIt) {
    // Set after the screens are built but before the test runs a frame, so the button has to take
    // the lock's state from the profile later than its own making.
    Profile().SetIsMultiplierUnlocked(true);
    Home();
    RunSeconds(0.1f);
    EXPECT_TRUE(ModeShows("Versus"));
    EXPECT_EQ(ModeLine(), "Tap To Switch");
    TapModeButton();
    EXPECT_FALSE(RacingManager::Instance()->IsMultiplayer());
    EXPECT_TRUE(ModeShows("Solo"));
    EXPECT_FALSE(ModeShows("Versus"));
    // The cars follow the switch within two seconds, not in the same call; a list of one is the
    // player's car alone.
    ASSERT_TRUE(world.RunUntil([] { return CarFactory::Instance()->carList.size() == 1; }, 2 * kFramesPerSecond))
        << "racing alone";
    // The store is opened anew in place of a restart, so the mode has to come from what was saved.
    sandbox_.ReopenStore();
    EXPECT_FALSE(RacingManager::Instance()->IsMultiplayer()) << "kept across a restart";
    TapModeButton();
    EXPECT_TRUE(RacingManager::Instance()->IsMultiplayer());
    EXPECT_TRUE(ModeShows("Versus"));
}

TEST_F(StartUpTest, TheNotificationDotWaitsForTheFirstRaceAgainstDrivers) {
    Profile().SetIsMultiplierUnlocked(true);
    // 0 starts the game in the mode of racing alone, so the single tap below is the first switch
    // to racing against drivers, which clears the dot.
    sandbox_.Store().SetInt(RacingManager::MultiplayerConfigKey, 0);
    Home();
    RunSeconds(0.5f);
    rt::Object& dot = *ModeButton().Find("Dot");
    EXPECT_TRUE(dot.ActiveSelf());
    EXPECT_FALSE(Profile().HasPlayedMultiplayer());
    TapModeButton();
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_TRUE(Profile().HasPlayedMultiplayer());
}

}  // namespace
