/*
 * Builds the rows the missions popup borrows, fills them from the scene's missions and passes
 * their taps to MissionsManager. A row holds only a mission number and looks the mission up each
 * time, so the manager's list stays the one source of its state. Initialize writes the texts and
 * then lets ShowState choose the look, and it can run again on the same row whenever missions
 * change. PopIn animates a row already filled, and CleanUp undoes the animation and forgets the
 * mission before the row is used again.
 */
#include "yard/mission_button.hpp"

#include <algorithm>
#include <string>

#include "data/base_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "progression/mission_chain.hpp"
#include "progression/missions_manager.hpp"
#include "race/game_settings.hpp"
#include "screens/layout_part.hpp"
#include "screens/ruby_flights.hpp"
#include "services/sound_manager.hpp"
#include "yard/missions_popup.hpp"

namespace {

constexpr std::string_view kLayout = "ui/mission_button.json";
constexpr std::string_view kPopTween = "PopIn";

// These helpers accept null, so a row whose layout lacks a part still works with the parts it has.
void Show(rt::Object* part, bool shown) {
    if (part) part->SetActive(shown);
}

void Show(rt::Button* button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

void SetText(rt::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetColor(rt::Text* label, rt::Color color) {
    if (label) label->SetColor(color);
}

template <class T>
T* Part(rt::Object& row, std::string_view path) {
    return layout_part::Find<T>(row, path, kLayout);
}

// Without the layout the row is still a valid object with a MissionButton on it, only with its
// part pointers left null.
rt::Object& BuildRow(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    rt::Object& row = layout ? world.Instantiate(layout) : world.CreateObject("MissionButton");
    auto& button = row.AddComponent<MissionButton>();
    if (!layout) return row;
    button.background = Part<rt::Image>(row, "");
    button.numberText = Part<rt::Text>(row, "Number/Text");
    button.explanationText = Part<rt::Text>(row, "Explanation");
    button.detailGroup = layout_part::Object(row, "Detail", kLayout);
    button.progressBackground = Part<rt::Image>(row, "Detail/Progress");
    button.progressText = Part<rt::Text>(row, "Detail/Progress/Text");
    button.rewardGroup = layout_part::Object(row, "Reward", kLayout);
    button.rubyIcon = layout_part::Object(row, "Reward/Ruby", kLayout);
    button.rewardAmountText = Part<rt::Text>(row, "Reward/Amount");
    button.skipButton = Part<rt::Button>(row, "Skip");
    button.skipPriceText = Part<rt::Text>(row, "Skip/Price");
    button.claimButton = Part<rt::Button>(row, "Claim");
    button.claimText = Part<rt::Text>(row, "Claim/Text");
    button.claimedTick = layout_part::Object(row, "Claimed", kLayout);
    button.skippedText = layout_part::Object(row, "Skipped", kLayout);
    // The handlers are added once, as the row is built, and not on each borrowing. They read
    // missionNumber when tapped, so a reused row acts on the mission it shows now.
    if (button.skipButton) button.skipButton->onClick.Add(button, [&button] { button.SkipButtonPressed(); });
    if (button.claimButton) button.claimButton->onClick.Add(button, [&button] { button.ClaimButtonPressed(); });
    return row;
}

}  // namespace

// Number 1 is element 0 of the list. Numbers outside 1 to the list's size give null, including the
// 0 that CleanUp leaves.
BaseMission* MissionButton::MissionInfo() const {
    MissionsManager* missions = MissionsManager::Instance();
    if (!missions || missionNumber < 1 || missionNumber > static_cast<int>(missions->Missions.size())) return nullptr;
    return &missions->Missions[static_cast<std::size_t>(missionNumber - 1)];
}

void MissionButton::Initialize(int number, bool active) {
    missionNumber = number;
    MissionsManager* missions = MissionsManager::Instance();
    BaseMission* mission = MissionInfo();
    if (!missions || !mission) return;
    // A row made before the tables were in still shows its layout's keys.
    if (const DataManager* data = DataManager::Instance()) data->TranslateLabels(GetObject());
    SetText(explanationText, LanText(mission->Description, std::to_string(mission->Target)));
    // The value is capped at the target: 13 of 10 reads "10 / 10".
    SetText(progressText, std::to_string(std::min(mission->CurrentValue(), mission->Target)) + " / " +
                              std::to_string(mission->Target));
    SetText(rewardAmountText, "+" + std::to_string(mission->Reward));
    SetText(skipPriceText, "-" + std::to_string(missions->CurrentSkipPrice()));
    SetText(numberText, std::to_string(number));
    ShowState(*mission, active);
    // If multiplayer unlocks at 5 missions, the claim label announces it while the completed count
    // is 4.
    const bool announcesMultiplayer =
        missions->MissionCountToUnlockMultiplayerMode == missions->CompletedMissionCount() + 1;
    SetText(claimText, LanText(announcesMultiplayer ? lan::kMissionUnlockMultiplayer : lan::kMissionClaim));
}

// The defaults first, then the look of the first state that applies.
void MissionButton::ShowState(BaseMission& mission, bool active) {
    const GameSettings& look = GameSettings::Current();
    if (progressBackground && look.NonActiveMissionProgressBackground) {
        progressBackground->SetSprite(look.NonActiveMissionProgressBackground);
    }
    Show(rewardGroup, true);
    Show(detailGroup, true);
    Show(skipButton, false);
    Show(skippedText, false);
    Show(claimedTick, false);
    Show(claimButton, false);
    SetColor(rewardAmountText, rt::Color::White());
    SetColor(explanationText, rt::Color::White());
    SetColor(progressText, look.NonActiveMissionProgressColor);
    rt::Color color = look.InactiveColor;
    if (mission.IsSkipped()) {
        color = look.SkippedColor;
        Show(skippedText, true);
    } else if (mission.IsCompleted()) {
        color = look.CompletedColor;
        Show(claimedTick, mission.IsClaimed());
        Show(claimButton, !mission.IsClaimed());
    } else if (active) {
        color = look.ActiveColor;
        Show(skipButton, true);
        MissionsManager* missions = MissionsManager::Instance();
        // The price stays visible when it cannot be paid, but the button takes no taps. This is
        // worked out only when the row is filled, so a changed balance shows after the next
        // Initialize.
        if (skipButton) skipButton->SetInteractable(missions && missions->CanAffordSkip());
        SetColor(progressText, look.ActiveMissionProgressColor);
        if (progressBackground && look.ActiveMissionProgressBackground) {
            progressBackground->SetSprite(look.ActiveMissionProgressBackground);
        }
        SetColor(explanationText, look.ActiveMissionTextColor);
    } else {
        Show(rewardGroup, false);
        SetText(progressText, "");
        SetText(explanationText, "???");
        Show(detailGroup, false);
    }
    if (background) background->SetColor(color);
}

void MissionButton::PopIn(float delay) {
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // A growth still running from before would fight the new one over the scale.
    tweens.StopAll(GetObject());
    // Set at once and not by the tween, so the row stays invisible through its delay. The easing
    // then overshoots full size slightly before settling.
    GetObject().SetLocalScale(rt::Vec3::Zero());
    tweens.ScaleTo(GetObject(), rt::Vec3::One(), kPopSeconds,
                   {.name = std::string(kPopTween), .delay = delay, .ease = rt::Ease::EaseOutBack});
}

void MissionButton::SkipButtonPressed() {
    MissionsManager* missions = MissionsManager::Instance();
    if (!missions) return;
    missions->MissionSkipped(missionNumber);
    // The popup works out its target after the skip, so it scrolls to whichever mission is active
    // by then.
    if (MissionsPopup* popup = Popup.Get()) popup->ScrollToNewMission();
}

// Only a claim that paid sounds: a second tap on the same row pays nothing.
void MissionButton::ClaimButtonPressed() {
    MissionsManager* missions = MissionsManager::Instance();
    if (!missions || !missions->MissionClaimed(missionNumber)) return;
    SoundManager::PlaySound(AudioTypes::HappySuccess);
    // Brings the profile's currency up to date with the payment before the rubies fly. They start
    // from the row itself when it has no ruby icon.
    if (BaseUserDataManager* profile = BaseUserDataManager::Instance()) profile->SyncCurrency();
    if (const BaseMission* mission = MissionInfo()) ShowPaidRubiesFlying(mission->Reward, rubyIcon ? *rubyIcon : GetObject());
}

rt::Vec3 MissionButton::RubyPos() const { return rubyIcon ? rubyIcon->Position() : GetObject().Position(); }

// Stopping the tweens comes first, or a pending PopIn could go on changing the scale after it is
// set back to one.
void MissionButton::CleanUp() {
    rt::Tweens::Of(GetWorld()).StopAll(GetObject());
    GetObject().SetLocalScale(rt::Vec3::One());
    Show(detailGroup, true);
    Popup.Reset();
    missionNumber = 0;
}

Quorvane::ObjectPoolItem MissionButtonPoolRow() {
    // The template carries a function, so the layout is loaded when a row is built and not when
    // this pool entry is made.
    const rt::Template row{"MissionButton", [](rt::World& world) -> rt::Object& { return BuildRow(world); }};
    return Quorvane::ObjectPoolItem::Of<MissionButton>(row, static_cast<int>(GameMissionChain().size()), {}, true);
}
