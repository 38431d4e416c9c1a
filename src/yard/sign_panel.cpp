/*
 * Shows the sign-in cycle and pays the day's claim. ShowInfo derives everything on display from
 * the record, the reward table and the current day, and caches the result in claimable_ and
 * shownDay_ for the buttons and Update. Both ways to claim meet in Claim, which trusts none of
 * that cache: it reads the record and the day again, pays, saves and calls ShowInfo to redraw.
 */
#include "yard/sign_panel.hpp"

#include <optional>
#include <string>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "data/record_clock.hpp"
#include "foundation/anim_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/sign_panel.json";

// The table check refuses a signReward that is not seven whole numbers, so
// this is a table set that bypassed it: nothing can be claimed.
std::optional<data::SignRewards> Rewards(const DataManager& data) {
    std::optional<data::SignRewards> rewards = data::ParseSignRewards(data.baseConfig().signReward);
    if (!rewards) rt::Log::Error("SignPanel: the base table's signReward is not seven whole numbers");
    return rewards;
}

}  // namespace

void SignPanel::Show() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    open_ = true;
    video.Withdraw();
    GetObject().SetActive(true);
    // The day captions depend on neither record nor date, so they are set once per opening;
    // ShowInfo fills in the rest.
    for (std::size_t index = 0; index < slots.size(); ++index) {
        if (slots[index].day) slots[index].day->SetText(LanText(lan::kSignDay, std::to_string(index + 1)));
    }
    ShowInfo();
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

// Safe to call repeatedly: it pays nothing and only redraws. Update calls it when the day changes,
// and Claim after paying.
void SignPanel::ShowInfo() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    const std::optional<data::SignRewards> rewards = Rewards(*data);
    shownDay_ = data::CurrentDay();
    const data::SignInDay today = data::SignInOn(data->record.userData, shownDay_);
    hasSign = today.signedToday;
    claimable_ = rewards && !hasSign;
    if (reward) reward->SetInteractable(claimable_);
    // claimable_ implies that the rewards were parsed, so the optional is read only when it holds
    // a value. todaySlot counts from 0, as the table's array does.
    curSign = claimable_ ? (*rewards)[static_cast<std::size_t>(today.todaySlot)] : 0;
    addDiamond = curSign;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const int day = static_cast<int>(index);
        // takenInCycle is a count and day an index, hence the + 1: with 3 taken, indexes 0, 1 and
        // 2 are covered. Once today is signed no slot is lit, and without a readable table each
        // slot shows "+0".
        ShowSlot(slots[index], rewards ? (*rewards)[index] : 0, !hasSign && day == today.todaySlot,
                 day + 1 <= today.takenInCycle);
    }
}

// bg1 and bg2 are alternatives, exactly one being active, while the cover depends on taken alone.
void SignPanel::ShowSlot(const Slot& slot, int amount, bool today, bool taken) {
    if (slot.picture) slot.picture->SetColor(today ? kTodayTile : kOtherTile);
    for (rt::Text* label : {slot.count, slot.day}) {
        if (label) label->SetColor(today ? kTodayText : kOtherText);
    }
    if (slot.count) slot.count->SetText("+" + std::to_string(amount));
    if (slot.bg1) slot.bg1->SetActive(!today);
    if (slot.bg2) slot.bg2->SetActive(today);
    if (slot.cover) slot.cover->SetActive(taken);
}

void SignPanel::Update() {
    if (!open_) return;
    // A screen left open past midnight offers the new day.
    if (data::CurrentDay() != shownDay_) ShowInfo();
    // The plain button changes only with the claim state, so ShowInfo sets it; this one also
    // follows the video's readiness and is updated every frame.
    if (videoReward) videoReward->SetInteractable(claimable_ && video.Ready());
}

void SignPanel::BtnOnClickReward() {
    if (!open_ || !claimable_) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // The event is sent only for a claim that went through.
    if (Claim(1)) Analytics::SendDesignEvent(analytics_events::kSignNormal);
}

void SignPanel::BtnOnClickVideoReward() {
    // claimable_ is tested before the video is requested, so nobody watches one for a day already
    // taken.
    if (!open_ || !claimable_ || !video.Ready()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Analytics::SendDesignEvent(analytics_events::kSignAdClick);
    video.Request(*this, &SignPanel::video, &SignPanel::OnVideoWatched, &SignPanel::OnVideoFailedToShow);
}

void SignPanel::OnVideoWatched(bool complete) {
    // claimable_ is not tested here, as Claim makes its own check against the record.
    if (!complete || !open_) return;
    if (Claim(2)) Analytics::SendDesignEvent(analytics_events::kSignAdEnd);
}

bool SignPanel::Claim(int factor) {
    DataManager& data = *DataManager::Instance();
    const std::optional<data::SignRewards> rewards = Rewards(data);
    // Read anew, not taken from shownDay_: a video may run past midnight, and the claim then
    // counts for the new day.
    const int today = data::CurrentDay();
    if (!rewards || data::SignInOn(data.record.userData, today).signedToday) return false;
    const int paid = data::ClaimSignIn(data.userData(), *rewards, today, factor);
    // Saved before the notice appears, so an amount the player has seen is already in the saved
    // record.
    data.SaveNow();
    // A table amount of 0 still uses up the day and returns true; only the notice is skipped.
    if (GetCoinPanel* notice = GetCoinPanel::Instance(); notice && paid > 0) notice->Show(paid, GetCoinPanel::kDiamond);
    ShowInfo();
    return true;
}

void SignPanel::BtnOnClickClose() {
    if (!open_) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // From here on taps and video results are ignored, although the panel stays visible until its
    // animation ends.
    open_ = false;
    video.Withdraw();
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<SignPanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void SignPanel::OutFinsh() {
    // Show may have reopened the panel during the closing animation, in which case it is not
    // hidden.
    if (!open_) GetObject().SetActive(false);
}

namespace {

// Index 0 is found at "root/1", with its parts beneath it. A part that is not found stays null,
// and ShowSlot checks each before use.
SignPanel::Slot FindSlot(rt::Object& root, std::size_t index) {
    const std::string path = "root/" + std::to_string(index + 1);
    return {.picture = layout_part::Find<rt::Image>(root, path, kLayout),
            .day = layout_part::Find<rt::Text>(root, path + "/Day", kLayout),
            .count = layout_part::Find<rt::Text>(root, path + "/Count", kLayout),
            .bg1 = layout_part::Object(root, path + "/bg1", kLayout),
            .bg2 = layout_part::Object(root, path + "/bg2", kLayout),
            .cover = layout_part::Object(root, path + "/Cover", kLayout)};
}

}  // namespace

// The panel is a component of the layout's root and stays hidden until Show. The close button is
// needed only for its handler, so no member keeps it.
SignPanel* BuildSignPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<SignPanel>();
    for (std::size_t index = 0; index < panel.slots.size(); ++index) panel.slots[index] = FindSlot(root, index);
    panel.reward = layout_part::Find<rt::Button>(root, "root/Reward", kLayout);
    panel.videoReward = layout_part::Find<rt::Button>(root, "root/VideoReward", kLayout);
    if (panel.reward) panel.reward->onClick.Add(panel, [&panel] { panel.BtnOnClickReward(); });
    if (panel.videoReward) panel.videoReward->onClick.Add(panel, [&panel] { panel.BtnOnClickVideoReward(); });
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.BtnOnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
