/*
 * Offers an amount of gold for a rewarded video and pays it once the video was watched to the end.
 * Show opens the offer, a click requests the video, and the answer arrives in OnVideoWatched or
 * OnVideoFailedToShow. offering_ tells whether the gold may still be paid, and videoPlaying_ keeps
 * a second video from being requested; they are separate because the panel can be closed while a
 * video is still pending.
 */
#include "yard/no_more_gold_panel.hpp"

#include "data/data_manager.hpp"
#include "foundation/number_format.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/no_more_gold_panel.json";

}  // namespace

void NoMoreGoldPanel::Show(const Quorvane::BigAmount& amount) {
    Analytics::SendDesignEvent(analytics_events::kGoldPanelOpen);
    gold = amount;
    offering_ = true;
    if (goldText) goldText->SetText("+" + Quorvane::Format6(gold));
    GetObject().SetActive(true);
}

void NoMoreGoldPanel::BtnOnClickClose() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // A repeated tap after the panel has closed sends no second close event.
    if (!offering_) return;
    Hide();
    Analytics::SendDesignEvent(analytics_events::kGoldPanelClose);
}

void NoMoreGoldPanel::BtnOnClickVideoReward() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (!offering_ || videoPlaying_ || !RewardedVideoReady()) return;
    videoPlaying_ = true;
    Analytics::SendDesignEvent(analytics_events::kGoldPanelAdClick);
    ShowRewardedVideoTo(*this, &NoMoreGoldPanel::OnVideoWatched, &NoMoreGoldPanel::OnVideoFailedToShow);
}

void NoMoreGoldPanel::OnVideoWatched(bool complete) {
    // Cleared before the checks, so a video that was broken off or came too late still frees the
    // button for the next offer.
    videoPlaying_ = false;
    DataManager* data = DataManager::Instance();
    if (!complete || !offering_ || !data) return;
    Analytics::SendDesignEvent(analytics_events::kGoldPanelAdEnd);
    DataManager::UserData& record = data->userData();
    // The use count and the gold go into the same save, so the disk does not get one without the
    // other.
    ++record.nomoreGoldUseCount;
    record.gold += gold;
    data->SaveNow();
    // Ends the offer, so a further video answer fails the offering_ check above.
    Hide();
    if (GetCoinPanel* notice = GetCoinPanel::Instance()) notice->Show(gold, GetCoinPanel::kGold);
}

// The offer stays up, and the player can try again or close it.
void NoMoreGoldPanel::OnVideoFailedToShow() { videoPlaying_ = false; }

void NoMoreGoldPanel::Hide() {
    offering_ = false;
    GetObject().SetActive(false);
}

void NoMoreGoldPanel::Update() {
    if (videoBtn) videoBtn->SetInteractable(!videoPlaying_ && RewardedVideoReady());
}

NoMoreGoldPanel* BuildNoMoreGoldPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<NoMoreGoldPanel>();
    panel.goldText = layout_part::Find<rt::Text>(root, "root/Gold/Text", kLayout);
    panel.videoBtn = layout_part::Find<rt::Button>(root, "root/Video", kLayout);
    if (panel.videoBtn) panel.videoBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickVideoReward(); });
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.BtnOnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
