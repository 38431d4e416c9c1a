/*
 * Offers a box's multiplier in return for a rewarded video. Show opens the box; a completed video
 * takes the multiplier through luckyWheel, while the close button gives the box up there, and both
 * then animate the screen out and hide it. open_ guards the clicks and the video's answer. The
 * multiple field here only feeds the texts.
 */
#include "yard/open_box_panel.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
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
#include "yard/rand_panel.hpp"
#include "yard/top_tips.hpp"

namespace {

constexpr std::string_view kLayout = "ui/open_box_panel.json";

}  // namespace

void OpenBoxPanel::Show(std::string_view imageName, int boxMultiple) {
    Analytics::SendDesignEvent(analytics_events::kRandGetBox);
    open_ = true;
    // Puts aside a request left from an earlier box before this one goes on offer.
    video.Withdraw();
    GetObject().SetActive(true);
    multiple = boxMultiple;
    const bool first = imageName == kFirstBoxPicture;
    // Both pictures are set every time, because the previous box may have shown the other one.
    if (box1) box1->SetActive(first);
    if (box2) box2->SetActive(!first);
    if (multipleText) multipleText->SetText(LanText(lan::kNextMultiple, std::to_string(multiple)));
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

// No button is handed over once the box is closed, although the screen is still visible while it
// animates out.
void OpenBoxPanel::Update() { video.RefreshButton(open_ ? adBtn : nullptr); }

void OpenBoxPanel::OnClickAdBtn() {
    if (!open_ || !video.Ready()) return;
    Analytics::SendDesignEvent(analytics_events::kRandBoxAdClick);
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    video.Request(*this, &OpenBoxPanel::video, &OpenBoxPanel::OnVideoWatched, &OpenBoxPanel::OnVideoFailedToShow);
}

void OpenBoxPanel::OnVideoWatched(bool complete) {
    DataManager* data = DataManager::Instance();
    // TakeBoxMultiple comes last in the chain on purpose: it is not reached after an incomplete
    // video or on a closed box, so those do not take the multiplier.
    if (!complete || !open_ || !data || !data->luckyWheel.TakeBoxMultiple()) return;
    Analytics::SendDesignEvent(analytics_events::kRandBoxAdEnd);
    Close();
    // Follows the take, so the wheel redraws with the new multiplier.
    if (RandPanel* wheel = randPanel.Get()) wheel->Refresh();
    if (TopTips* tips = topTips.Get()) tips->ShowTips(LanText(lan::kNextMultiple, std::to_string(multiple)));
}

void OpenBoxPanel::OnClickClose() {
    if (!open_) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // The wheel is told that the box was given up without a video, which the watched path does not
    // do.
    if (DataManager* data = DataManager::Instance()) data->luckyWheel.CloseBox();
    Close();
    Analytics::SendDesignEvent(analytics_events::kRandClose);
}

// open_ drops at once, not when the animation ends, so a second tap or a late video answer does
// nothing.
void OpenBoxPanel::Close() {
    open_ = false;
    video.Withdraw();
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<OpenBoxPanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void OpenBoxPanel::OutFinsh() {
    // A box opened again during the closing animation has set open_, and the old animation's end
    // must not hide it.
    if (!open_) GetObject().SetActive(false);
}

OpenBoxPanel* BuildOpenBoxPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<OpenBoxPanel>();
    // The boxes are fetched as whole objects, since Show switches them on and off.
    panel.box1 = layout_part::Object(root, "root/Box1", kLayout);
    panel.box2 = layout_part::Object(root, "root/Box2", kLayout);
    panel.multipleText = layout_part::Find<rt::Text>(root, "root/Multiple", kLayout);
    panel.adBtn = layout_part::Find<rt::Button>(root, "root/Video", kLayout);
    if (panel.adBtn) panel.adBtn->onClick.Add(panel, [&panel] { panel.OnClickAdBtn(); });
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.OnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
