/*
 * Fills the switches with callbacks that go straight to the sound and haptic facades; run it
 * before the panel is shown, since unwired rows are hidden.
 */
#include "screens/setting_switches.hpp"

#include "screens/setting_panel.hpp"
#include "services/haptic_manager.hpp"
#include "services/sound_manager.hpp"

void ConnectSettingSwitches(SettingPanel& panel) {
    using Quorvane::Haptic::HapticManager;
    panel.music.isDisabled = [] { return SoundManager::IsMusicDisabled(); };
    panel.music.setDisabled = [](bool disabled) { SoundManager::SetMusicDisabled(disabled); };
    // Only music needs a follow-up step; Flip skips an empty onChanged.
    panel.music.onChanged = [] { SoundManager::RefreshMusic(); };
    panel.sound.isDisabled = [] { return SoundManager::IsSoundDisabled(); };
    panel.sound.setDisabled = [](bool disabled) { SoundManager::SetSoundDisabled(disabled); };
    panel.shake.isDisabled = [] { return HapticManager::IsDisabled(); };
    panel.shake.setDisabled = [](bool disabled) { HapticManager::SetIsDisabled(disabled); };
}
