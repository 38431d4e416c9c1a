#pragma once
// The settings screen: three switches (music, sound effects, vibration) that
// take effect at once and are kept by the facades behind them, and a close
// button. Each switch shows its child "on" or "off". A switch the game has
// no facade for yet is left out of the screen rather than shown dead.
//
// The home screen's settings button opens it, and so does the car yard's:
// anyone with the panel calls Show().

#include <functional>

#include "foundation/base_behaviour.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

namespace Quorvane::Popup {
class BlurOnce;
}  // namespace Quorvane::Popup

/// One switch of the screen and the setting behind it.
struct SettingSwitch {
    /// The switch's row, part of the panel's tree; its switch has the children "on" and "off".
    rt::Object* row = nullptr;
    rt::Object* view = nullptr;
    std::function<bool()> isDisabled;
    std::function<void(bool disabled)> setDisabled;
    /// After the setting changed (the music starts or stops).
    std::function<void()> onChanged;

    bool IsWired() const { return isDisabled && setDisabled; }
};

class SettingPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;

    SettingSwitch music;
    SettingSwitch sound;
    SettingSwitch shake;
    /// The frosted picture of the scene behind the panel, part of its tree; its cameras are the scene's to give.
    Quorvane::Popup::BlurOnce* backdropBlur = nullptr;

    void Show();
    /// Every switch shows its setting; unwired ones are hidden.
    void Refresh();
    void OnClickMusic();
    void OnClickSound();
    void OnClickShake();
    void OnClickClose();
    /// The close animation ended: the panel hides.
    void OutFinsh();

private:
    void Flip(SettingSwitch& setting);
};

/// The settings screen from ui/setting_panel.json under `parent`, hidden,
/// with no switch wired yet; null when the layout cannot be read.
SettingPanel* BuildSettingPanel(rt::World& world, rt::Object* parent);
