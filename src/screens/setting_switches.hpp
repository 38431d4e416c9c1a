#pragma once
// What the settings screen's switches control: each is wired to the facade
// that keeps its setting (vibration: HapticManager, in the settings store).

class SettingPanel;

void ConnectSettingSwitches(SettingPanel& panel);
