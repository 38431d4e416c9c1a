/*
 * Runs the wheel screen from opening to closing. A tap settles and saves the spin through
 * data->luckyWheel, and the outcome is then kept in autoShowRandData while the wheel turns. That
 * optional is also the spinning flag: it blocks further spins and video requests until
 * OnCompleteSpin empties it, whether the tween ended, the screen was closed or there is no wheel
 * to turn. Refresh redraws counts and buttons from the record, so it runs after each change to
 * them. open_ turns false as soon as closing starts, which shuts out taps and late video results.
 */
#include "yard/rand_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "data/record_clock.hpp"
#include "foundation/anim_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/render/graphics.hpp"
#include "platform/system/log.hpp"
#include "platform/system/random.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"
#include "yard/open_box_panel.hpp"

namespace {

constexpr std::string_view kLayout = "ui/rand_panel.json";
constexpr std::string_view kSpinTween = "Spin";
constexpr float kStartTurns = -5.9375f;
constexpr float kTurnsPerSector = 0.125f;
constexpr float kSectorDegrees = 45;
constexpr float kPi = 3.14159265f;

void SetShown(rt::Button* button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

void SetLabel(rt::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A new day's spins, also for a screen left open past midnight.
void GiveTodaysSpins(DataManager& data) {
    // Saves only when the reset reports a change, since Update calls this every frame while the
    // screen is open.
    if (data::ResetSpinsOnNewDay(data.userData(), data.baseConfig(), data::CurrentDay())) data.Save(false);
}

}  // namespace

// Row 0 gives -5.9375 × 360 = -2137.5°, six clockwise turns less 22.5°, which brings the sector
// centred at 22.5° back to the top. Each further row turns 45° less: row 7 gives -1822.5°, five
// turns and 22.5° more, for the sector centred at 337.5°.
float WheelSpinDegrees(int row) { return (kStartTurns + kTurnsPerSector * static_cast<float>(row)) * 360; }

// The day's spins are given before Refresh, so the counts are already today's when the screen
// slides in.
void RandPanel::Show() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    GiveTodaysSpins(*data);
    Analytics::SendDesignEvent(analytics_events::kRandOpen);
    open_ = true;
    video.Withdraw();
    GetObject().SetActive(true);
    const std::vector<DataManager::RandData>& rows = data->tables.randDatas;
    for (std::size_t sector = 0; sector < data::kWheelSectors; ++sector) {
        // A table shorter than the wheel leaves the remaining sectors without picture or label;
        // rows past the last sector are not drawn.
        const bool drawn = sector < rows.size();
        if (images[sector]) {
            images[sector]->GetObject().SetActive(drawn);
            if (drawn) images[sector]->SetSprite(rt::LoadSprite("sprites/rand/" + rows[sector].pic + ".svg"));
        }
        SetLabel(texts[sector], drawn ? data->GetLanByKey(rows[sector].name) : std::string());
    }
    Refresh();
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

// Also notes the record's day in shownRandDay_, which is how Update knows that the counts on
// screen are out of date.
void RandPanel::Refresh() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init()) return;
    const DataManager::UserData& record = data->record.userData;
    shownRandDay_ = record.randDay;
    SetLabel(multipleText, LanText(lan::kRandMultiple, std::to_string(data->luckyWheel.PendingMultiple())));
    SetLabel(addRandText, LanText(lan::kRandAddSpins, std::to_string(data->baseConfig().oneAddRandCount)));
    // The two buttons share one place in the flow: the video button shows only with no spins left
    // and a refill still available. With both counts at 0 the spin button stays, disabled, above a
    // count of 0.
    const bool refill = record.randCount <= 0 && record.addRandCount > 0;
    SetLabel(countText, refill ? std::string() : LanText(lan::kRandCount, std::to_string(std::max(record.randCount, 0))));
    SetShown(randBtn, !refill);
    SetShown(addRandBtn, refill);
    // Depends on IsSpinning, so the outcome has to be stored or cleared before Refresh is called.
    if (randBtn) randBtn->SetInteractable(record.randCount > 0 && !IsSpinning());
}

void RandPanel::Update() {
    DataManager* data = DataManager::Instance();
    if (!open_ || !data || !data->init()) return;
    GiveTodaysSpins(*data);
    // A day that changes mid-spin is redrawn later, by the Refresh in OnCompleteSpin.
    if (data->record.userData.randDay != shownRandDay_ && !IsSpinning()) Refresh();
    // Whether a video is ready can change at any moment, so this is polled here and not left to
    // Refresh.
    if (addRandBtn && addRandBtn->GetObject().ActiveSelf()) addRandBtn->SetInteractable(video.Ready() && !IsSpinning());
}

void RandPanel::OnClickRand() {
    DataManager* data = DataManager::Instance();
    if (!open_ || IsSpinning() || !data || !data->init()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    DataManager::UserData& record = data->userData();
    autoShowRandData = data->luckyWheel.SpinAndPay(record, data->tables.randDatas, RewardedVideoReady(),
                                                   rt::Random::Shared(), data->GetHangUpRate());
    // An empty outcome means no spin was settled; IsSpinning stays false and there is nothing to
    // save or show.
    if (!autoShowRandData) return;
    rt::Log::Info("(WHEEL) Spin landed on sector " + std::to_string(autoShowRandData->row + 1) + ", paying " +
                  autoShowRandData->paid.gold.ToString() + " gold and " + std::to_string(autoShowRandData->paid.diamond) +
                  " diamonds");
    // Only diamonds are reported as a resource here; the gold paid appears in the log line alone.
    if (const int diamonds = autoShowRandData->paid.diamond; diamonds > 0) {
        data::Report(data->onResourceEvent, {.flow = rt::ResourceFlow::Source,
                                             .currency = std::string(analytics_events::kDiamond),
                                             .amount = static_cast<float>(diamonds),
                                             .itemType = std::string(analytics_events::kItemRand),
                                             .itemId = std::string(analytics_events::kItemRand)});
    }
    data->SaveNow();
    Refresh();  // the spin is taken: the count goes down as the wheel starts
    if (center) {
        // WheelSpinDegrees counts from an unturned wheel, so the angle left by the previous spin
        // is cleared first.
        center->SetLocalRotation(0);
        // The callback holds a Ref and tests it, because the panel may be gone by the time the
        // turn ends.
        rt::Tweens::Of(GetWorld()).RotateTo(
            *center, WheelSpinDegrees(autoShowRandData->row), kSpinSeconds,
            {.name = std::string(kSpinTween), .ease = rt::Ease::Spring, .onComplete = [panel = rt::Ref<RandPanel>(this)] {
                 if (panel) panel->OnCompleteSpin();
             }});
    }
    Analytics::SendDesignEvent(analytics_events::kRandTurn);
    // Without a wheel no tween will ever end the spin, so it ends here; otherwise IsSpinning would
    // stay true and block every later tap.
    if (!center) OnCompleteSpin();
}

// Takes a copy and clears the member first, so Refresh can enable the spin button again and a
// second call finds nothing to show. It changes no balance: the amounts were paid in OnClickRand.
void RandPanel::OnCompleteSpin() {
    const std::optional<data::SpinOutcome> landed = autoShowRandData;
    autoShowRandData.reset();
    const DataManager* data = DataManager::Instance();
    // Closing an idle screen also comes through here and stops at this check.
    if (!landed || !data) return;
    const std::vector<DataManager::RandData>& rows = data->tables.randDatas;
    if (static_cast<std::size_t>(landed->row) >= rows.size()) return;
    const DataManager::RandData& prize = rows[static_cast<std::size_t>(landed->row)];
    Refresh();
    // A box prize goes to its own screen with the row's picture and multiple, and skips the coin
    // notice.
    if (prize.type == data::kPrizeBox) {
        if (OpenBoxPanel* box = openBoxPanel.Get()) box->Show(prize.pic, prize.multiple);
        return;
    }
    GetCoinPanel* notice = GetCoinPanel::Instance();
    if (!notice) return;
    // The two amounts are tested separately, so an outcome with both calls the notice twice,
    // diamonds first.
    if (landed->paid.diamond > 0) notice->Show(landed->paid.diamond, GetCoinPanel::kDiamond);
    if (landed->paid.gold > 0) notice->Show(landed->paid.gold, GetCoinPanel::kGold);
}

void RandPanel::OnClickAddRand() {
    const DataManager* data = DataManager::Instance();
    if (!open_ || IsSpinning() || !data || !data->init()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // Checked again at the tap, since the button's state dates from the last Update.
    if (data->record.userData.addRandCount <= 0 || !video.Ready()) return;
    Analytics::SendDesignEvent(analytics_events::kRandAdd3Click);
    video.Request(*this, &RandPanel::video, &RandPanel::OnAddRandWatched, &RandPanel::OnAddRandFailedToShow);
}

void RandPanel::OnAddRandWatched(bool complete) {
    DataManager* data = DataManager::Instance();
    // A video cut short, or one that ends after the screen closed, gives no spins.
    if (!complete || !open_ || !data) return;
    // When the refill is refused, neither the event nor the save follows.
    if (!data::RefillSpins(data->userData(), data->baseConfig())) return;
    Analytics::SendDesignEvent(analytics_events::kRandAdd3End);
    data->SaveNow();
    Refresh();
}

void RandPanel::OnClickClose() {
    if (!open_) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // The tween is stopped before the wheel is set, so it cannot move it again. fmod keeps the
    // sign and drops whole turns: row 0's -2137.5° becomes -337.5°, the same position as at the
    // end of a full spin.
    if (IsSpinning() && center) {
        rt::Tweens::Of(GetWorld()).Stop(*center, kSpinTween);
        center->SetLocalRotation(std::fmod(WheelSpinDegrees(autoShowRandData->row), 360.0f));
    }
    // Shows the outcome of a spin cut short; with no spin pending it does nothing.
    OnCompleteSpin();
    // Cleared before the animation starts, so taps during its 0.3 seconds are ignored.
    open_ = false;
    video.Withdraw();
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<RandPanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void RandPanel::OutFinsh() {
    // The screen may have been opened again while it was sliding out; then it must stay active.
    if (!open_) GetObject().SetActive(false);
}

namespace {

// Sector i spans 45° × i to 45° × (i + 1) clockwise from the top of the
// wheel; its picture and label stand on the line through its middle.
void PlaceSector(rt::Object& sector, int index) {
    // Sine gives x and cosine y because the angle runs clockwise from the top. Index 0 lies at
    // 22.5°, about (96, 231), and index 2 at 112.5°, about (231, -96). The negative rotation turns
    // the sector clockwise to match its place.
    const float degrees = kSectorDegrees * (static_cast<float>(index) + 0.5f);
    const float radians = degrees * kPi / 180;
    rt::RectTransform::Of(sector).SetAnchoredPosition(
        {RandPanel::kSectorRadius * std::sin(radians), RandPanel::kSectorRadius * std::cos(radians)});
    sector.SetLocalRotation(-degrees);
}

// The layout counts sectors from 1 while the arrays count from 0, so index 0 is "Sector1". A
// sector that is not found keeps null pointers, which Show passes over.
void FindSectors(RandPanel& panel, rt::Object& root) {
    for (std::size_t index = 0; index < data::kWheelSectors; ++index) {
        const std::string path = "root/Wheel/Sector" + std::to_string(index + 1);
        rt::Object* sector = layout_part::Object(root, path, kLayout);
        if (!sector) continue;
        PlaceSector(*sector, static_cast<int>(index));
        panel.images[index] = layout_part::Find<rt::Image>(root, path + "/Icon", kLayout);
        panel.texts[index] = layout_part::Find<rt::Text>(root, path + "/Label", kLayout);
    }
}

}  // namespace

// Parts that are missing stay null and their features drop out; only an unreadable layout prevents
// the screen. It starts hidden and waits for Show.
RandPanel* BuildRandPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<RandPanel>();
    panel.center = layout_part::Object(root, "root/Wheel", kLayout);
    FindSectors(panel, root);
    panel.countText = layout_part::Find<rt::Text>(root, "root/Count", kLayout);
    panel.multipleText = layout_part::Find<rt::Text>(root, "root/Multiple", kLayout);
    panel.randBtn = layout_part::Find<rt::Button>(root, "root/Spin", kLayout);
    panel.addRandBtn = layout_part::Find<rt::Button>(root, "root/AddSpins", kLayout);
    panel.addRandText = layout_part::Find<rt::Text>(root, "root/AddSpins/Text", kLayout);
    if (panel.randBtn) panel.randBtn->onClick.Add(panel, [&panel] { panel.OnClickRand(); });
    if (panel.addRandBtn) panel.addRandBtn->onClick.Add(panel, [&panel] { panel.OnClickAddRand(); });
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.OnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
