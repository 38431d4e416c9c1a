/*
 * Sells booster seconds for diamonds or for a watched video. Both paths go through Extend, which
 * either adds the seconds or shows the refusal, and they charge, close and save only after it
 * succeeds. open_ guards the taps and the video's result, and Close clears it before the animation
 * starts, so one opening yields at most one purchase.
 */
#include "yard/speed_x2_panel.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "data/record_clock.hpp"
#include "data/speed_x2.hpp"
#include "foundation/anim_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"
#include "yard/top_tips.hpp"

namespace {

constexpr std::string_view kLayout = "ui/speed_x2_panel.json";

}  // namespace

void SpeedX2Panel::Show() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    const DataManager::Base& base = data->baseConfig();
    open_ = true;
    video.Withdraw();
    GetObject().SetActive(true);
    // Prices and durations are read from the base table at each opening, so the layout's own texts
    // are replaced.
    if (diamondText) diamondText->SetText(std::to_string(base.speex2Cost));
    if (diamondSText) diamondSText->SetText(LanText(lan::kSpeedX2ForDiamonds, std::to_string(base.diamondSpeedX2)));
    if (adSText) adSText->SetText(LanText(lan::kSpeedX2ForVideo, std::to_string(base.adSpeedX2)));
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

void SpeedX2Panel::Update() {
    // Runs without an early return, so the button is also disabled while the panel closes.
    if (rewardAdBtn) rewardAdBtn->SetInteractable(open_ && video.Ready());
}

void SpeedX2Panel::OnClickClose() {
    if (!open_) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // This event marks the player's own closing; a purchase calls Close directly and does not send
    // it.
    Analytics::SendDesignEvent(analytics_events::kSpeedX2Close);
    Close();
}

// The balance is checked first, then the booster is extended, and only then are the diamonds
// taken. A booster that cannot take the seconds therefore costs nothing.
void SpeedX2Panel::OnClickDiamond() {
    DataManager* data = DataManager::Instance();
    if (!open_ || !data) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    const DataManager::Base& base = data->baseConfig();
    DataManager::UserData& record = data->userData();
    // A balance equal to the price is enough: it buys the booster and leaves 0.
    if (record.diamond < base.speex2Cost) {
        ShowTips(lan::kNoMoreDiamond);
        return;
    }
    if (!Extend(base.diamondSpeedX2)) return;
    Close();
    record.diamond -= base.speex2Cost;
    // The amount is reported as a positive number; the Sink flow marks it as spent.
    data::Report(data->onResourceEvent, {.flow = rt::ResourceFlow::Sink,
                                         .currency = std::string(analytics_events::kDiamond),
                                         .amount = static_cast<float>(base.speex2Cost),
                                         .itemType = std::string(analytics_events::kItemSpeedX2),
                                         .itemId = std::string(analytics_events::kItemSpeedX2)});
    // One save covers both the added seconds and the diamonds taken, so the record on disk does
    // not hold one without the other.
    data->SaveNow();
    Analytics::SendDesignEvent(analytics_events::kSpeedX2Diamond);
}

void SpeedX2Panel::OnClickFree() {
    const DataManager* data = DataManager::Instance();
    // Readiness is checked again because the button's state dates from the last Update.
    if (!open_ || !data || !video.Ready()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // No video for a booster that could not take its seconds.
    if (!data::SpeedX2CanTake(data->record.userData, data->baseConfig(), data->baseConfig().adSpeedX2,
                              data::CurrentSecond())) {
        ShowTips(lan::kSpeedX2Full);
        return;
    }
    Analytics::SendDesignEvent(analytics_events::kSpeedX2AdClick);
    video.Request(*this, &SpeedX2Panel::video, &SpeedX2Panel::OnVideoWatched, &SpeedX2Panel::OnVideoFailedToShow);
}

void SpeedX2Panel::OnVideoWatched(bool complete) {
    DataManager* data = DataManager::Instance();
    // A result that arrives after the panel was closed adds no seconds.
    if (!complete || !open_ || !data) return;
    // Counts the video as watched even if the booster then refuses the seconds.
    Analytics::SendDesignEvent(analytics_events::kSpeedX2AdEnd);
    // Checked a second time after OnClickFree, since this is the call that changes the record; on
    // refusal the panel stays open and nothing is saved.
    if (!Extend(data->baseConfig().adSpeedX2)) return;
    Close();
    data->SaveNow();
}

// Changes the record in memory only; the caller has to save it. On false the toast has already
// been requested, so callers just return.
bool SpeedX2Panel::Extend(int seconds) {
    DataManager& data = *DataManager::Instance();
    if (data::ExtendSpeedX2(data.userData(), data.baseConfig(), seconds, data::CurrentSecond())) return true;
    ShowTips(lan::kSpeedX2Full);
    return false;
}

// Shared by the close button and both purchases. The Ref is tested when the animation ends, as the
// panel may no longer exist.
void SpeedX2Panel::Close() {
    open_ = false;
    video.Withdraw();
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<SpeedX2Panel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void SpeedX2Panel::OutFinsh() {
    // A panel reopened during the animation has open_ set again and stays visible.
    if (!open_) GetObject().SetActive(false);
}

void SpeedX2Panel::ShowTips(std::string_view languageKey) {
    // With no toast screen linked the message is dropped and the refusal still stands.
    if (TopTips* tips = topTips.Get()) tips->ShowTips(LanText(languageKey));
}

// Leaves topTips unset: the caller has to link it for refusals to be seen.
SpeedX2Panel* BuildSpeedX2Panel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<SpeedX2Panel>();
    panel.diamondText = layout_part::Find<rt::Text>(root, "root/Diamond/Buy/Cost", kLayout);
    panel.diamondSText = layout_part::Find<rt::Text>(root, "root/Diamond/Desc", kLayout);
    panel.adSText = layout_part::Find<rt::Text>(root, "root/Video/Desc", kLayout);
    panel.rewardAdBtn = layout_part::Find<rt::Button>(root, "root/Video/Watch", kLayout);
    if (panel.rewardAdBtn) panel.rewardAdBtn->onClick.Add(panel, [&panel] { panel.OnClickFree(); });
    // Found only to attach its handler; the panel never disables it, so a price out of reach is
    // answered by the toast in OnClickDiamond.
    if (auto* buy = layout_part::Find<rt::Button>(root, "root/Diamond/Buy", kLayout)) {
        buy->onClick.Add(panel, [&panel] { panel.OnClickDiamond(); });
    }
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.OnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
