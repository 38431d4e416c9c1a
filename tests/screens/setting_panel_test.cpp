// The settings screen: each switch shows its setting, a press flips it at
// once and its facade keeps it across a restart; a switch with no facade
// behind it is left off the screen; the close button folds the panel away.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "screens/setting_panel.hpp"
#include "screens/setting_switches.hpp"
#include "services/haptic_manager.hpp"
#include "services/sound_manager.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

using Quorvane::Haptic::HapticManager;

// Describes a switch by a pointer to its member in the panel plus the getter and setter of the
// setting behind it. Both functions speak of "disabled", so true means the switch shows "off".
struct SwitchCase {
    const char* name;
    SettingSwitch SettingPanel::*setting;
    std::function<bool()> isDisabled;
    std::function<void(bool)> setDisabled;
};

class SettingPanelTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    // A fatal assertion cannot be used in a constructor, so a failed build leaves the panel null
    // and each test asserts on it before use.
    SettingPanelTest() {
        panel = BuildSettingPanel(scene.world, nullptr);
        if (panel) ConnectSettingSwitches(*panel);
    }
    // Checks the log after the test body has finished and while the members still exist, so errors
    // logged during any step fail the test.
    ~SettingPanelTest() override { noErrors_.Check(); }

    // Binds the current row's member pointer to this panel. The panel must not be null here.
    SettingSwitch& Switch() { return panel->*GetParam().setting; }
    static bool Shows(const SettingSwitch& setting, const char* child) { return setting.view->Find(child)->ActiveSelf(); }
    // Invokes the button's click event directly, so no pointer position or hit test is involved.
    static void Press(const SettingSwitch& setting) { setting.view->GetComponent<rt::Button>()->onClick.Invoke(); }

    rt::testing::FailOnLoggedErrors noErrors_;
    // Declared before the scene, so the sandbox is in place when the panel is built and is still
    // there when the scene is torn down.
    rt::testing::ScopedSandbox sandbox_{"setting_panel"};
    rt::testing::UiScene scene;
    SettingPanel* panel = nullptr;
};

TEST_P(SettingPanelTest, ADisabledSettingShowsOffAndAPressTurnsItOn) {
    ASSERT_NE(panel, nullptr);
    // Set before the panel is shown, so "off" can only come from reading the setting and not from
    // an earlier press.
    GetParam().setDisabled(true);
    panel->Show();
    EXPECT_TRUE(Shows(Switch(), "off"));
    EXPECT_FALSE(Shows(Switch(), "on"));
    Press(Switch());
    EXPECT_FALSE(GetParam().isDisabled());
    EXPECT_TRUE(Shows(Switch(), "on"));
    EXPECT_FALSE(Shows(Switch(), "off"));
}

TEST_P(SettingPanelTest, ThePressIsKeptAcrossARestart) {
    ASSERT_NE(panel, nullptr);
    panel->Show();
    ASSERT_FALSE(GetParam().isDisabled()) << "on for a new player";
    Press(Switch());
    // Reopening the store before asking the setting again shows that the press reached storage and
    // not just memory.
    sandbox_.ReopenStore();
    EXPECT_TRUE(GetParam().isDisabled());
    // Redraws from the reopened setting, so the "off" below reflects what was kept, not what the
    // press drew.
    panel->Refresh();
    EXPECT_TRUE(Shows(Switch(), "off"));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SettingPanelTest,
    ::testing::Values(SwitchCase{"Music", &SettingPanel::music, &SoundManager::IsMusicDisabled,
                                 &SoundManager::SetMusicDisabled},
                      SwitchCase{"Sound", &SettingPanel::sound, &SoundManager::IsSoundDisabled,
                                 &SoundManager::SetSoundDisabled},
                      SwitchCase{"Vibration", &SettingPanel::shake, &HapticManager::IsDisabled,
                                 &HapticManager::SetIsDisabled}),
    [](const auto& test) { return std::string(test.param.name); });

// Leaves the switches unconnected, unlike the parameterised fixture, so a test chooses whether to
// connect them.
class SettingPanelScreenTest : public ::testing::Test {
protected:
    rt::testing::FailOnLoggedErrors noErrors_;
    rt::testing::ScopedSandbox sandbox_{"setting_panel"};
    rt::testing::UiScene scene;
    // Built by its initialiser, which runs after those of the members above it. It must stay below
    // the scene, whose world it uses.
    SettingPanel* panel = BuildSettingPanel(scene.world, nullptr);
};

TEST_F(SettingPanelScreenTest, ASwitchWithNoFacadeIsLeftOffTheScreenAndIgnoresPresses) {
    ASSERT_NE(panel, nullptr);
    ConnectSettingSwitches(*panel);
    // Cleared after connecting, which would otherwise fill it in again, and before showing, which
    // decides the rows to display.
    panel->music.isDisabled = nullptr;
    panel->Show();
    EXPECT_FALSE(panel->music.row->ActiveSelf());
    EXPECT_TRUE(panel->sound.row->ActiveSelf());
    // The row is hidden, so the handler is called directly to prove that it tolerates a switch
    // without a getter.
    panel->OnClickMusic();
    EXPECT_FALSE(panel->music.row->ActiveSelf());
    // This fixture has no destructor check, so the test must ask for it at its end.
    noErrors_.Check();
}

TEST_F(SettingPanelScreenTest, CloseFoldsThePanelAwayAndHidesIt) {
    ASSERT_NE(panel, nullptr);
    panel->Show();
    // Gives the opening thirty frames before the close button is pressed.
    scene.world.RunFrames(30);
    EXPECT_TRUE(panel->GetObject().ActiveSelf());
    panel->GetObject().Find("root/Close")->GetComponent<rt::Button>()->onClick.Invoke();
    // Folding away takes time, so the panel is checked after another thirty frames and not
    // straight after the click.
    scene.world.RunFrames(30);
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    noErrors_.Check();
}

}  // namespace
