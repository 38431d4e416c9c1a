/*
 * Builds the daily calendar popup from its layout, fills its tiles and runs the claim.
 * ShowDailyRewards is the way in: it makes the tree, hands the popup to the popup manager, then
 * starts the entrance and gives the tiles their rewards and states. From then on Update switches
 * the claim button between countdown and claim, until OKButtonPressed gets a claim from the
 * calendar and sets claimed_, which stops both. A ruby day closes at once, while a car day runs
 * CarSequence and closes at its end.
 */
#include "yard/daily_rewards_popup.hpp"

#include <string>

#include "data/base_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "foundation/number_format.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "progression/daily_rewards_manager.hpp"
#include "race/car_image.hpp"
#include "screens/layout_part.hpp"
#include "screens/ruby_flights.hpp"
#include "services/sound_manager.hpp"
#include "yard/daily_reward_button.hpp"
#include "yard/main_panel.hpp"

namespace {

constexpr std::string_view kLayout = "ui/daily_rewards_popup.json";
constexpr std::string_view kPopTween = "PopIn";

template <class T>
T* Part(rt::Object& root, const std::string& path) {
    return layout_part::Find<T>(root, path, kLayout);
}

// The day counts from one here, as in the layout's paths and the caption, while the popup's list
// of tiles is indexed from zero.
DailyRewardButton* MakeTile(rt::Object& root, int day) {
    const std::string path = "root/Days/" + std::to_string(day);
    rt::Object* tile = layout_part::Object(root, path, kLayout);
    if (!tile) return nullptr;
    auto& button = tile->AddComponent<DailyRewardButton>();
    button.background = tile->GetComponent<rt::Image>();
    button.rewardDay = Part<rt::Text>(root, path + "/Content/Day");
    button.content = Part<rt::CanvasGroup>(root, path + "/Content");
    button.amountGroup = layout_part::Object(root, path + "/Content/Amount", kLayout);
    button.rubyIcon = layout_part::Object(root, path + "/Content/Amount/Ruby", kLayout);
    button.amountText = Part<rt::Text>(root, path + "/Content/Amount/Text");
    button.claimedTick = layout_part::Object(root, path + "/Tick", kLayout);
    if (day == daily::kDays) {
        button.carGroup = layout_part::Object(root, path + "/Content/Car", kLayout);
        button.carShadow = Part<rt::Image>(root, path + "/Content/Car/Shadow");
        button.carImage = Part<rt::Image>(root, path + "/Content/Car/Image");
    }
    if (button.rewardDay) button.rewardDay->SetText(LanText(lan::kDailyDay, std::to_string(day)));
    return &button;
}

DailyRewardsPopup* MakeDailyRewardsPopup(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout);
    // Kept inactive while its parts are looked up and wired, so a half-built popup is not shown.
    root.SetActive(false);
    if (const DataManager* data = DataManager::Instance()) data->TranslateLabels(root);
    auto& popup = root.AddComponent<DailyRewardsPopup>();
    popup.background = Part<rt::Image>(root, "Background");
    popup.popupContent = layout_part::Object(root, "root", kLayout);
    // Both members point at the same object, which holds the days and the claim button. Hiding
    // rewardPanel in CarSequence therefore hides them all together and leaves CarUnlocked, which
    // sits beside it, free to show.
    popup.rewardPanel = popup.popupContent;
    popup.carUnlockedPanel = layout_part::Object(root, "CarUnlocked", kLayout);
    popup.carGroup = layout_part::Object(root, "CarUnlocked/Car", kLayout);
    popup.CarClaimShadow = Part<rt::Image>(root, "CarUnlocked/Car/Shadow");
    popup.CarClaimImage = Part<rt::Image>(root, "CarUnlocked/Car/Image");
    popup.carUnlockedText = layout_part::Object(root, "CarUnlocked/Text", kLayout);
    popup.claimButton = Part<rt::Button>(root, "root/Claim");
    popup.claimText = Part<rt::Text>(root, "root/Claim/Text");
    if (popup.claimButton) popup.claimButton->onClick.Add(popup, [&popup] { popup.OKButtonPressed(); });
    for (int day = 1; day <= daily::kDays; ++day) {
        if (DailyRewardButton* tile = MakeTile(root, day)) popup.buttons.push_back(tile);
    }
    return &popup;
}

}  // namespace

void DailyRewardsPopup::Initialize(int claimedDayAtOpening) {
    SoundManager::PlaySound(AudioTypes::Popup);
    claimedDay = claimedDayAtOpening;
    if (claimButton) {
        claimButton->GetObject().SetLocalScale(rt::Vec3::Zero());
        claimButton->SetInteractable(true);
    }
    // With all five tiles present they start at 0.5, 0.6, 0.7, 0.8 and 0.9 seconds. The loop
    // leaves the delay at 1.0, so the claim button follows at 1.2.
    float delay = kFirstTileDelay;
    for (DailyRewardButton* tile : buttons) {
        PopIn(tile->GetObject(), delay);
        delay += kTileStep;
    }
    if (claimButton) PopIn(claimButton->GetObject(), delay + kClaimButtonExtraDelay);
}

// Stops whatever tween the part still has, so two of them don't fight over its scale, and sets the
// scale to zero at once, so the part stays unseen through its delay.
void DailyRewardsPopup::PopIn(rt::Object& part, float delay) {
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    tweens.StopAll(part);
    part.SetLocalScale(rt::Vec3::Zero());
    tweens.ScaleTo(part, rt::Vec3::One(), kPopSeconds,
                   {.name = std::string(kPopTween), .delay = delay, .ease = rt::Ease::EaseOutBack});
}

// The calendar refuses a day that is not ready, and this popup takes one
// claim: a double tap, or a tap while it closes, pays nothing more.
// The day's rubies fly from its tile to the yard's counter; a car day flies none.
void DailyRewardsPopup::FlyFromTile(const daily::Claim& claim) const {
    // The claim's day is an index from zero, so day one is tile 0. A day without a tile skips the
    // flight only; the claim itself is already made by then.
    if (claim.day < 0 || claim.day >= static_cast<int>(buttons.size()) || !buttons[claim.day]) return;
    const DailyRewardButton& tile = *buttons[claim.day];
    ShowPaidRubiesFlying(claim.rubies, tile.rubyIcon ? *tile.rubyIcon : tile.GetObject());
}

void DailyRewardsPopup::OKButtonPressed() {
    DailyRewardsManager* calendar = DailyRewardsManager::Instance();
    if (claimed_ || IsClosing() || !calendar) return;
    // An empty result means the calendar paid nothing, so claimed_ stays false and a later press
    // can still claim.
    const std::optional<daily::Claim> claim = calendar->DailyRewardButtonPressed();
    if (!claim) return;
    // Besides refusing further presses, this stops Update, which would otherwise set the button's
    // caption and its interactable state again on the next frame.
    claimed_ = true;
    SoundManager::PlaySound(AudioTypes::DailyClaim);
    if (BaseUserDataManager* profile = BaseUserDataManager::Instance()) profile->SyncCurrency();
    FlyFromTile(*claim);
    if (claimButton) claimButton->SetInteractable(false);
    if (!claim->car) {
        Close(0);
        return;
    }
    // The yard is held through a Ref and may be gone by now; the claim stands either way, and only
    // the redraw of the board is skipped.
    if (MainPanel* board = yard.Get()) board->RefreshCarPort();
    const rt::SpriteRef car = LoadCarImage(claim->carId);
    if (CarClaimImage) CarClaimImage->SetSprite(car);
    if (CarClaimShadow) CarClaimShadow->SetSprite(car);
    StartRoutine(CarSequence());
}

// Plays after the car has been claimed, so leaving early costs the player only the show. Without
// the parts it animates, it closes the popup at once rather than leaving it open with a dead
// button.
rt::Routine DailyRewardsPopup::CarSequence() {
    if (!carGroup || !carUnlockedText || !carUnlockedPanel) {
        Close(0);
        co_return;
    }
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    if (rewardPanel) rewardPanel->SetActive(false);
    carUnlockedPanel->SetActive(true);
    carGroup->SetLocalScale(rt::Vec3::Zero());
    carUnlockedText->SetLocalScale(rt::Vec3::Zero());
    tweens.ScaleTo(*carGroup, {kCarScale, kCarScale, 1}, kCarGrowSeconds, {.ease = rt::Ease::EaseOutExpo});
    tweens.ScaleTo(*carUnlockedText, rt::Vec3::One(), kCarTextSeconds, {.ease = rt::Ease::EaseOutBack});
    co_await rt::WaitSeconds{kCarSoundDelay};
    SoundManager::PlaySound(AudioTypes::DailyCarUnlock);
    // The sound comes at 0.5 seconds and the hold ends at 2.5. The car takes 2 seconds to grow, so
    // it rests at full size for the last half second before it shrinks.
    co_await rt::WaitSeconds{kCarHoldSeconds};
    tweens.ScaleTo(*carGroup, rt::Vec3::Zero(), kCarOutSeconds, {.ease = rt::Ease::EaseInBack});
    tweens.ScaleTo(*carUnlockedText, rt::Vec3::Zero(), kCarOutSeconds, {.ease = rt::Ease::EaseInBack});
    // Given the same time as the shrink, so the two stay in step when kCarOutSeconds changes.
    Close(kCarOutSeconds);
}

// Opened from the yard before the day is ready, the button counts down instead.
void DailyRewardsPopup::Update() {
    DailyRewardsManager* calendar = DailyRewardsManager::Instance();
    if (!calendar || !claimButton || !claimText || claimed_) return;
    // Asked anew each frame, so a popup left open turns from countdown to claim by itself once the
    // wait reaches zero.
    const std::int64_t wait = calendar->SecondsToNextDay();
    claimButton->SetInteractable(wait == 0);
    claimText->SetText(wait == 0 ? LanText(lan::kDailyClaim)
                                 : LanText(lan::kDailyNextIn, Quorvane::FormatTime6(static_cast<int>(wait))));
}

// The yard is set before the popup is shown, so a claim can reach the board. The managers are
// checked before anything is built, so a failed call leaves no stray tree in the world.
DailyRewardsPopup* ShowDailyRewards(rt::World& world, MainPanel* yard) {
    DailyRewardsManager* calendar = DailyRewardsManager::Instance();
    auto* popups = Quorvane::Popup::PopupManager::Instance();
    if (!calendar || !popups) return nullptr;
    DailyRewardsPopup* popup = MakeDailyRewardsPopup(world);
    if (!popup) return nullptr;
    popup->yard = yard;
    popups->Show(*popup, 0, false);
    const daily::Progress progress = calendar->Progress();
    popup->Initialize(progress.claimedDay);
    const std::array<DailyRewardState, daily::kDays> states = calendar->TileStates();
    const std::optional<int> car = calendar->NextCarId();
    // Bounded by both lists, because the layout may have yielded fewer tiles than there are days.
    // Only index 4, day five, is offered the car; when no car is due it gets an empty id like the
    // other days and shows rubies.
    for (std::size_t day = 0; day < popup->buttons.size() && day < states.size(); ++day) {
        const bool carDay = static_cast<int>(day) == daily::kDays - 1;
        popup->buttons[day]->Initialize(calendar->DailyRewards[day], states[day], carDay ? car : std::nullopt);
    }
    return popup;
}
