#include "screens/setting_switches.hpp"

#include "screens/setting_panel.hpp"
#include "services/haptic_manager.hpp"

void ConnectSettingSwitches(SettingPanel& panel) {
    using Quorvane::Haptic::HapticManager;
    panel.shake.isDisabled = [] { return HapticManager::IsDisabled(); };
    panel.shake.setDisabled = [](bool disabled) { HapticManager::SetIsDisabled(disabled); };
}
