/*
 * Shows the current race mode on a menu button and switches it on a tap. BuildModeButton adds the
 * components, wires the parts and hooks the tap; Start and OnSwitchButtonTap then go through
 * UpdateUI, which picks the locked or the unlocked look. The mode itself lives in RacingManager
 * and the unlock, rank and played flag in CarUserDataManager, so the button keeps no copy of them.
 * Either manager may be absent, and the code then falls back to a default.
 */
#include "screens/game_mode_controller.hpp"

#include <fmt/format.h>

#include "data/car_user_data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/game_settings.hpp"
#include "race/racing_manager.hpp"
#include "platform/ui/button.hpp"
#include "screens/layout_part.hpp"
#include "screens/menu_button_item.hpp"
#include "services/sound_manager.hpp"

namespace {

// Without a RacingManager the answer is multiplayer, so a menu shown with no race still has a mode
// to display.
bool IsMultiplayerNow() {
    const RacingManager* race = RacingManager::Instance();
    return !race || race->IsMultiplayer();
}

// A missing profile counts as locked.
bool IsModeUnlocked() {
    CarUserDataManager* profile = CarUserDataManager::Instance();
    return profile && profile->IsMultiplierUnlocked();
}

void SetShown(rt::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(rt::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void GameModeController::Start() {
    CarUserDataManager* profile = CarUserDataManager::Instance();
    // The best score is written here and not in UpdateUI, so switching modes does not refresh it.
    if (profile) SetText(highScoreText, fmt::format("{}", profile->HighScore()));
    UpdateUI(IsMultiplayerNow());
    // Read after UpdateUI on purpose: if multiplayer is the current mode and unlocked, UpdateUI
    // has just set the played flag, and the dot stays off. It appears when the choice is open but
    // the player is still on single player and has not tried the other.
    if (profile && profile->IsMultiplierUnlocked() && !profile->HasPlayedMultiplayer() && buttonItem) {
        buttonItem->ShowNotification();
    }
}

void GameModeController::OnSwitchButtonTap() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // A locked tap plays its sound, shakes the hint and leaves before the mode is touched.
    if (!IsModeUnlocked()) {
        if (tapToSwitchText) {
            rt::Tweens::Of(GetWorld()).ShakeRotation(tapToSwitchText->GetObject(), kShakeDegrees, kShakeSeconds,
                                                     {.name = "Shake", .ease = rt::Ease::Linear});
        }
        return;
    }
    // The new mode is worked out before it is stored, and the same value goes to the manager and
    // to the display. Without a manager nothing is stored, so a tap shows single player each time.
    const bool multiplayer = !IsMultiplayerNow();
    if (RacingManager* race = RacingManager::Instance()) race->SetIsMultiplayer(multiplayer);
    UpdateUI(multiplayer);
}

// The unlock is asked again on each call, so a profile that unlocks the mode later gets the right
// look at the next update. While locked, the argument has no effect.
void GameModeController::UpdateUI(bool isMultiplayer) {
    if (IsModeUnlocked()) {
        ShowUnlocked(isMultiplayer);
    } else {
        ShowLocked();
    }
}

void GameModeController::ShowUnlocked(bool isMultiplayer) {
    if (buttonBackground) buttonBackground->SetSprite(normalBackground);
    // Undoes the kLockedAlpha that ShowLocked may have left on the background and icon.
    SetBackgroundAlpha(1);
    SetShown(multiplayerContainer, isMultiplayer);
    SetShown(singlePlayerContainer, !isMultiplayer);
    SetShown(lockedContainer, false);
    SetText(tapToSwitchText, LanText(lan::kModeTapToSwitch));
    if (modeImage) modeImage->SetSprite(isMultiplayer ? multiplayerIcon : singlePlayerIcon);
    CarUserDataManager* profile = CarUserDataManager::Instance();
    if (!profile) return;
    SetText(rankText, LanText(lan::kModeRank, std::to_string(profile->CurrentRank())));
    if (rankFill) rankFill->SetFillAmount(profile->GetFillRatio());
    // Showing multiplayer is what marks it as played; no race has to be run. This also happens
    // from Start, and it takes the dot away for good, as the flag is kept in the profile.
    if (isMultiplayer) {
        profile->SetHasPlayedMultiplayer(true);
        if (buttonItem) buttonItem->HideNotification();
    }
}

void GameModeController::ShowLocked() {
    if (buttonBackground) buttonBackground->SetSprite(lockedBackground);
    SetShown(multiplayerContainer, false);
    SetShown(singlePlayerContainer, false);
    SetShown(lockedContainer, true);
    if (modeImage) modeImage->SetSprite(lockIcon);
    // Set after the sprite is chosen, and it tints the lock icon too.
    SetBackgroundAlpha(kLockedAlpha);
    const int challenges = GameSettings::Current().MissionCountToUnlockMultiplayerMode;
    SetText(tapToSwitchText, LanText(lan::kModeLocked, std::to_string(challenges)));
}

// The icon takes the background's colour, so the two always match.
void GameModeController::SetBackgroundAlpha(float alpha) {
    // With no background there is no colour to copy, so the icon keeps its own.
    if (!buttonBackground) return;
    const rt::Color colour = Quorvane::ExtensionMethods::ChangeAlpha(buttonBackground->GetColor(), alpha);
    buttonBackground->SetColor(colour);
    if (modeImage) modeImage->SetColor(colour);
}

GameModeController& BuildModeButton(rt::Object& button, std::string_view layoutFile) {
    auto& item = button.AddComponent<MenuButtonItem>();
    item.notificationIcon = layout_part::Object(button, "Dot", layoutFile);
    auto& mode = button.AddComponent<GameModeController>();
    mode.multiplayerIcon = rt::LoadSprite("sprites/ui/mode_versus.svg");
    mode.singlePlayerIcon = rt::LoadSprite("sprites/ui/mode_solo.svg");
    mode.lockIcon = rt::LoadSprite("sprites/ui/mode_lock.svg");
    mode.normalBackground = rt::LoadSprite("sprites/ui/mode_normal.svg");
    mode.lockedBackground = rt::LoadSprite("sprites/ui/mode_locked.svg");
    mode.modeImage = layout_part::Find<rt::Image>(button, "Icon", layoutFile);
    mode.rankFill = layout_part::Find<rt::Image>(button, "Versus/RankBar/Fill", layoutFile);
    mode.rankText = layout_part::Find<rt::Text>(button, "Versus/Rank", layoutFile);
    mode.highScoreText = layout_part::Find<rt::Text>(button, "Solo/Best", layoutFile);
    mode.tapToSwitchText = layout_part::Find<rt::Text>(button, "TapToSwitch", layoutFile);
    mode.multiplayerContainer = layout_part::Object(button, "Versus", layoutFile);
    mode.singlePlayerContainer = layout_part::Object(button, "Solo", layoutFile);
    mode.lockedContainer = layout_part::Object(button, "Locked", layoutFile);
    // The background and the tap come from the button object itself, not from a named child. If
    // either component is missing, the button still works without it.
    mode.buttonBackground = button.GetComponent<rt::Image>();
    mode.buttonItem = &item;
    // The handler is registered with the controller as owner and captures it by reference, which
    // outlives this call because the component belongs to the button.
    if (auto* tap = button.GetComponent<rt::Button>()) tap->onClick.Add(mode, [&mode] { mode.OnSwitchButtonTap(); });
    return mode;
}
