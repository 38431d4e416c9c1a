// The settings screen: each switch shows its setting, a press flips it at
// once and the facade keeps it across a restart; a switch with no facade
// behind it is left off the screen; the close button folds the panel away.

#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "screens/setting_panel.hpp"
#include "screens/setting_switches.hpp"
#include "services/haptic_manager.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

using Quorvane::Haptic::HapticManager;

class SettingPanelTest : public ::testing::Test {
protected:
    SettingPanelTest() {
        panel = BuildSettingPanel(scene.world, nullptr);
        if (panel) ConnectSettingSwitches(*panel);
    }
    ~SettingPanelTest() override { noErrors_.Check(); }

    static bool Shows(const SettingSwitch& setting, const char* child) {
        return setting.view && setting.view->Find(child)->ActiveSelf();
    }
    void Press(const SettingSwitch& setting) { setting.view->GetComponent<rt::Button>()->onClick.Invoke(); }

    rt::testing::FailOnLoggedErrors noErrors_;
    rt::testing::ScopedSandbox sandbox_{"setting_panel"};
    rt::testing::UiScene scene;
    SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, TheVibrationSwitchShowsItsSettingAndAPressFlipsIt) {
    ASSERT_NE(panel, nullptr);
    HapticManager::SetIsDisabled(true);
    panel->Show();
    EXPECT_TRUE(Shows(panel->shake, "off"));
    EXPECT_FALSE(Shows(panel->shake, "on"));
    Press(panel->shake);
    EXPECT_FALSE(HapticManager::IsDisabled());
    EXPECT_TRUE(Shows(panel->shake, "on"));
    EXPECT_FALSE(Shows(panel->shake, "off"));
}

TEST_F(SettingPanelTest, TheSwitchIsKeptAcrossARestart) {
    ASSERT_NE(panel, nullptr);
    panel->Show();
    ASSERT_FALSE(HapticManager::IsDisabled());
    Press(panel->shake);
    sandbox_.ReopenStore();
    EXPECT_TRUE(HapticManager::IsDisabled());
    panel->Refresh();
    EXPECT_TRUE(Shows(panel->shake, "off"));
}

TEST_F(SettingPanelTest, ASwitchWithNoFacadeIsLeftOffTheScreenAndIgnoresPresses) {
    ASSERT_NE(panel, nullptr);
    panel->Show();
    ASSERT_FALSE(panel->music.IsWired());
    EXPECT_FALSE(panel->music.row->ActiveSelf());
    EXPECT_TRUE(panel->shake.row->ActiveSelf());
    panel->OnClickMusic();
    EXPECT_FALSE(panel->music.row->ActiveSelf());
}

TEST_F(SettingPanelTest, CloseFoldsThePanelAwayAndHidesIt) {
    ASSERT_NE(panel, nullptr);
    panel->Show();
    scene.world.RunFrames(30);
    EXPECT_TRUE(panel->GetObject().ActiveSelf());
    panel->GetObject().Find("root/Close")->GetComponent<rt::Button>()->onClick.Invoke();
    scene.world.RunFrames(30);
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
}

}  // namespace
