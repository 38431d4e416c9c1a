/*
 * Shows and pays the gold for the part of the road covered in a race that was not finished. Appear
 * works out gold once and sets claimable_; the normal button, the free triple and the watched
 * video all end in Claim, which clears the flag before it books, saves, goes home and hides the
 * shell. While a video is awaited the flag stays set, so the normal claim can still be taken, and
 * whichever comes first is the one paid.
 */
#include "screens/race_failed_panel_handler.hpp"

#include <algorithm>
#include <cmath>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "foundation/number_format.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/race_result_claims.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"

namespace claims = race_result_claims;
namespace events = analytics_events;

namespace {

/// Whole percents of the road, 0 to 100; a share the race could not have
/// covered (below 0, past the line, not a number) is held to the road.
int WholePercents(float progress) {
    // A NaN would pass through clamp unchanged, and casting it to int is undefined, so values that
    // are not finite become 0 first. Thus 0.375 gives 37, 1.5 gives 100 and infinity gives 0.
    const float share = std::clamp(std::isfinite(progress) ? progress : 0.0f, 0.0f, 1.0f);
    return static_cast<int>(share * 100);
}

}  // namespace

Quorvane::BigAmount RaceFailedPanelHandler::GoldOf(const DataManager& data, int levelId, float progress) {
    const Quorvane::BigAmount full = data.GetHangUpRate() * Quorvane::BigAmount(data.GetLevelByID(levelId).goldTimes);
    // The remainder is lost before the percents are applied: 250 gold at 37 percent pays 2 * 37 =
    // 74, and a full reward under 100 pays nothing.
    return full / Quorvane::BigAmount(100) * Quorvane::BigAmount(WholePercents(progress));
}

void RaceFailedPanelHandler::Appear(EndRacePanel& shell) {
    endRacePanel = &shell;
    claimable_ = true;
    ++opening_;
    GetObject().SetActive(true);

    const DataManager& data = *DataManager::Instance();
    const CarFactory* cars = CarFactory::Instance();
    // Without a car factory the progress counts as 0, so the screen offers no gold.
    gold = GoldOf(data, data.record.userData.curLvId, cars ? cars->playerCarProgress : 0);
    if (goldText) goldText->SetText("+" + Quorvane::FormatDecimal(gold));
    claims::Fold(rewardButton, rewardX3Button);
    if (videoMark) videoMark->SetActive(!claims::TripleIsFree(data, data.record.userData.curLvId));
    StartRoutine(claims::PopIn(rewardButton, rewardX3Button, kNormalDelaySeconds));
    const GameManager* game = GameManager::Instance();
    if (failTipsText) failTipsText->SetText(LanText(game && game->isKillCar ? lan::kRaceTipWrecked : lan::kRaceTipBeaten));
}

void RaceFailedPanelHandler::OnRewardButtonClick() {
    // Tested ahead of the event and the sound, so a press after the claim is neither reported nor
    // heard.
    if (!claimable_) return;
    Analytics::SendDesignEvent(events::kRaceEndFailNormal);
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Claim(gold);
}

void RaceFailedPanelHandler::OnRewardX3ButtonClick() {
    if (!claimable_ || !RewardedVideoReady()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    const DataManager& data = *DataManager::Instance();
    if (claims::TripleIsFree(data, data.record.userData.curLvId)) {
        Analytics::SendDesignEvent(events::kRaceEndFailSkipX3Reward);
        GrantTriple();
        return;
    }
    Analytics::SendDesignEvent(events::kRaceEndFailX3Click);
    claims::AskForVideo(*this, [this, opening = opening_](bool watched) {
        // The two tests cover different cases: claimable_ is false once the normal claim was taken
        // during the video, but a later opening sets it again, and then only the opening number
        // shows that the answer is stale.
        if (!watched || opening != opening_ || !claimable_) return;
        Analytics::SendDesignEvent(events::kRaceEndFailX3Reward);
        GrantTriple();
    });
}

void RaceFailedPanelHandler::GrantTriple() { Claim(gold * 3); }

void RaceFailedPanelHandler::Claim(const Quorvane::BigAmount& amount) {
    if (!claimable_) return;
    // Cleared first, so that nothing called from here on can pay the same opening again.
    claimable_ = false;
    DataManager& data = *DataManager::Instance();
    data.userData().gold += amount;
    claims::SaveClaim(data);
    if (GameManager* game = GameManager::Instance()) game->BackHome();
    if (EndRacePanel* shell = endRacePanel.Get()) shell->Hide();
    if (GetCoinPanel* notices = GetCoinPanel::Instance()) notices->Show(amount, GetCoinPanel::kGold);
}

void RaceFailedPanelHandler::Update() { claims::UpdateInteractable(rewardButton, rewardX3Button); }
