#pragma once
// What the settings screen's switches control: each is wired to the facade
// that keeps its setting in the settings store (music and sound effects:
// SoundManager, vibration: HapticManager).

class SettingPanel;

void ConnectSettingSwitches(SettingPanel& panel);
