/*
 * Builds the settings screen and turns presses into changed settings. BuildSettingPanel finds the
 * rows and hooks up the buttons, but the switches stay unwired until their callbacks are filled
 * in, and Show hides rows that are still unwired. A press goes through Flip, which writes the
 * inverted setting and redraws the switches from what their callbacks report, so the panel keeps
 * no copy that could drift.
 */
#include "screens/setting_panel.hpp"

#include "foundation/anim_helper.hpp"
#include "foundation/blur_once.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/raw_image.hpp"
#include "screens/layout_part.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/setting_panel.json";

void OnClick(rt::Object& root, std::string_view path, SettingPanel& panel, void (SettingPanel::*click)()) {
    if (rt::Button* button = layout_part::Find<rt::Button>(root, path, kLayout)) {
        button->onClick.Add(panel, [&panel, click] { (panel.*click)(); });
    }
}

void FindSwitch(rt::Object& root, std::string_view row, SettingSwitch& setting) {
    setting.row = layout_part::Object(root, row, kLayout);
    // A missing row leaves the view null too; ShowSwitch checks both before use.
    setting.view = setting.row ? layout_part::Object(*setting.row, "Switch", kLayout) : nullptr;
}

void ShowSwitch(const SettingSwitch& setting) {
    if (setting.row) setting.row->SetActive(setting.IsWired());
    if (!setting.IsWired() || !setting.view) return;
    // The setting is kept as "disabled", so the children follow it the other way round: a true
    // answer shows "off".
    const bool disabled = setting.isDisabled();
    if (rt::Object* on = setting.view->Find("on")) on->SetActive(!disabled);
    if (rt::Object* off = setting.view->Find("off")) off->SetActive(disabled);
}

}  // namespace

void SettingPanel::Show() {
    GetObject().SetActive(true);
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
    Refresh();
}

void SettingPanel::Refresh() {
    ShowSwitch(music);
    ShowSwitch(sound);
    ShowSwitch(shake);
}

void SettingPanel::OnClickMusic() { Flip(music); }

void SettingPanel::OnClickSound() { Flip(sound); }

void SettingPanel::OnClickShake() { Flip(shake); }

void SettingPanel::Flip(SettingSwitch& setting) {
    if (!setting.IsWired()) return;
    // Played before the flip, so this press is sounded under the setting as it was.
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    setting.setDisabled(!setting.isDisabled());
    // Runs after the setter so that the callback finds the new value in place.
    if (setting.onChanged) setting.onChanged();
    Refresh();
}

void SettingPanel::OnClickClose() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // Holds a Ref instead of a bare this, as the panel may be destroyed before the animation ends;
    // the callback then does nothing.
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<SettingPanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void SettingPanel::OutFinsh() { GetObject().SetActive(false); }

SettingPanel* BuildSettingPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<SettingPanel>();
    FindSwitch(root, "root/Music", panel.music);
    FindSwitch(root, "root/Sound", panel.sound);
    FindSwitch(root, "root/Shake", panel.shake);
    OnClick(root, "root/Music/Switch", panel, &SettingPanel::OnClickMusic);
    OnClick(root, "root/Sound/Switch", panel, &SettingPanel::OnClickSound);
    OnClick(root, "root/Shake/Switch", panel, &SettingPanel::OnClickShake);
    OnClick(root, "root/Close", panel, &SettingPanel::OnClickClose);
    if (auto* picture = layout_part::Find<rt::RawImage>(root, "Blur", kLayout)) {
        panel.backdropBlur = &picture->GetObject().AddComponent<Quorvane::Popup::BlurOnce>();
        panel.backdropBlur->image = picture;
    }
    root.SetActive(false);
    return &panel;
}
