/*
 * Offers the gold earned while away and pays it plain or doubled, keeping the open offer in the
 * settings store. Show or ShowStoredOffer raises the offer, and the close, diamond and video ways
 * all end in Claim. offering_ is the guard they share: each way checks it and Claim clears it
 * first. The panel stays active while it animates out, so offering_, not visibility, tells whether
 * an offer is up.
 */
#include "yard/offline_panel.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "data/data_manager.hpp"
#include "foundation/anim_helper.hpp"
#include "foundation/number_format.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/offline_panel.json";

// May be null, so its users test it; without a store the offer still works but is not kept for the
// next start.
rt::SettingsStore* Store() { return rt::SettingsStore::Current(); }

}  // namespace

void OfflinePanel::Show(const Quorvane::BigAmount& gold) {
    const bool opening = !offering_;
    // With 500 on offer, another 200 makes 700. Once an offer has been taken, the next 200 starts
    // afresh, as offlineGold still holds the amount already paid.
    offlineGold = opening ? gold : offlineGold + gold;
    // Stores the whole total, not the addition, so the kept offer matches the one on screen.
    if (rt::SettingsStore* store = Store()) store->SetString(kStoredOfferKey, offlineGold.ToString());
    Refresh();
    // A growing offer leaves the video request and the animation alone. A video already under way
    // then doubles the grown amount: 500 raised to 700 pays 1400.
    if (!opening) return;
    offering_ = true;
    video.Withdraw();
    GetObject().SetActive(true);
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

void OfflinePanel::ShowStoredOffer() {
    rt::SettingsStore* store = Store();
    if (!store || !store->HasKey(kStoredOfferKey)) return;
    const std::string kept = store->GetString(kStoredOfferKey);
    const std::optional<Quorvane::BigAmount> gold = Quorvane::BigAmount::Parse(kept);
    if (gold && *gold > 0) {
        // Show writes the amount back under the same key, so the offer stays kept until Claim
        // deletes it.
        Show(*gold);
        return;
    }
    // An empty value is dropped without an error; only text that is no positive amount is logged.
    if (!kept.empty()) {
        rt::Log::Error(fmt::format("{}: not an amount of gold (\"{}\"); the kept offer is dropped", kStoredOfferKey, kept));
    }
    store->DeleteKey(kStoredOfferKey);
}

void OfflinePanel::Refresh() {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    if (goldText) goldText->SetText("+" + Quorvane::Format6(offlineGold));
    if (diamondText) diamondText->SetText(std::to_string(data->baseConfig().offlineCost));
}

void OfflinePanel::Update() {
    const DataManager* data = DataManager::Instance();
    if (diamondBtn && data) {
        // Checked continually because the diamond balance can change while the offer is up.
        diamondBtn->SetInteractable(offering_ && data->record.userData.diamond >= data->baseConfig().offlineCost);
    }
    if (rewardAdBtn) rewardAdBtn->SetInteractable(offering_ && video.Ready());
}

void OfflinePanel::BtnOnClickClose() {
    // Tested before the sound, so taps during the closing animation are silent.
    if (!offering_) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Claim(offlineGold);
    Analytics::SendDesignEvent(analytics_events::kOfflineClose);
}

void OfflinePanel::BtnOnClickReward() {
    DataManager* data = DataManager::Instance();
    if (!offering_ || !data) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    const int cost = data->baseConfig().offlineCost;
    DataManager::UserData& record = data->userData();
    // The balance is tested again at the click, since the button's state is only as fresh as the
    // last Update.
    if (record.diamond < cost) return;
    // Taken before Claim, whose save then writes the price and the gold together. With a cost of
    // 5, a player with 12 diamonds keeps 7, and 300 gold on offer pays 600.
    record.diamond -= cost;
    Claim(offlineGold * 2);
    Analytics::SendDesignEvent(analytics_events::kOfflineDiamond);
    data::Report(data->onResourceEvent, {.flow = rt::ResourceFlow::Sink,
                                         .currency = std::string(analytics_events::kDiamond),
                                         .amount = static_cast<float>(cost),
                                         .itemType = std::string(analytics_events::kItemOffline),
                                         .itemId = std::string(analytics_events::kItemOffline)});
}

void OfflinePanel::BtnOnClickVideoReward() {
    if (!offering_ || !video.Ready()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Analytics::SendDesignEvent(analytics_events::kOfflineAdClick);
    video.Request(*this, &OfflinePanel::video, &OfflinePanel::OnVideoWatched, &OfflinePanel::OnVideoFailedToShow);
}

void OfflinePanel::OnVideoWatched(bool complete) {
    // An incomplete video leaves the offer up, to be collected plain or doubled another way.
    if (!complete || !offering_) return;
    Analytics::SendDesignEvent(analytics_events::kOfflineAdEnd);
    Claim(offlineGold * 2);
}

void OfflinePanel::Claim(const Quorvane::BigAmount& gold) {
    // Cleared before the payment, so nothing that runs from here on can take the same offer again.
    offering_ = false;
    video.Withdraw();
    if (rt::SettingsStore* store = Store()) store->DeleteKey(kStoredOfferKey);
    DataManager& data = *DataManager::Instance();
    data.userData().gold += gold;
    data.SaveNow();
    rt::Log::Info("(YARD) Collected " + gold.ToString() + " gold earned while away");
    if (GetCoinPanel* notice = GetCoinPanel::Instance()) notice->Show(gold, GetCoinPanel::kGold);
    // The callback holds a Ref and tests it, so a panel destroyed during the animation is skipped.
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<OfflinePanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void OfflinePanel::OutFinsh() {
    // A new offer may have come up while the last one animated out.
    if (!offering_) GetObject().SetActive(false);
}

OfflinePanel* BuildOfflinePanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<OfflinePanel>();
    panel.goldText = layout_part::Find<rt::Text>(root, "root/Gold/Text", kLayout);
    panel.diamondText = layout_part::Find<rt::Text>(root, "root/Diamond/Cost", kLayout);
    panel.diamondBtn = layout_part::Find<rt::Button>(root, "root/Diamond", kLayout);
    panel.rewardAdBtn = layout_part::Find<rt::Button>(root, "root/Video", kLayout);
    if (panel.diamondBtn) panel.diamondBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickReward(); });
    if (panel.rewardAdBtn) panel.rewardAdBtn->onClick.Add(panel, [&panel] { panel.BtnOnClickVideoReward(); });
    // Both buttons take the plain amount, so closing the panel does not lose the gold.
    for (const char* path : {"root/Close", "root/Collect"}) {
        if (auto* button = layout_part::Find<rt::Button>(root, path, kLayout)) {
            button->onClick.Add(panel, [&panel] { panel.BtnOnClickClose(); });
        }
    }
    root.SetActive(false);
    return &panel;
}
