/*
 * Shows the reward of a finished level and pays it once, single or tripled. Appear fixes diamond
 * and gold for this opening; both claims then go through Pay, which books and saves the amount,
 * and Closing, which waits, shows the gold notice and goes home. hasClick keeps a second claim out
 * while one is closing or a video is awaited, and opening_ tells a late video answer from a
 * current one.
 */
#include "screens/race_completed_panel_handler.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "foundation/number_format.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/game_manager.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/gem_bonus_button.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/race_result_claims.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"

namespace claims = race_result_claims;
namespace events = analytics_events;

namespace {

void ShowNotice(const Quorvane::BigAmount& amount, int kind) {
    if (GetCoinPanel* notices = GetCoinPanel::Instance()) notices->Show(amount, kind);
}

}  // namespace

// Gold follows the yard's income at the moment of the call: a rate of 50 with goldTimes 20 gives
// 1000.
RaceCompletedPanelHandler::Reward RaceCompletedPanelHandler::RewardOf(const DataManager& data, int levelId) {
    const DataManager::Level& level = data.GetLevelByID(levelId);
    return {level.diamond, data.GetHangUpRate() * Quorvane::BigAmount(level.goldTimes)};
}

void RaceCompletedPanelHandler::Appear(EndRacePanel& shell) {
    endRacePanel = &shell;
    hasClick = false;
    // OnDisable raises the count as well, so a video asked for before the screen closed or opened
    // again no longer matches.
    ++opening_;
    GetObject().SetActive(true);
    // Must come before PopIn is started, so that the buttons grow from nothing at each opening.
    claims::Fold(rewardButton, rewardX3Button);

    const DataManager& data = *DataManager::Instance();
    const int levelId = data.record.userData.curLvId;
    const Reward reward = RewardOf(data, levelId);
    diamond = reward.diamond;
    gold = reward.gold;
    if (diamondText) diamondText->SetText("+" + std::to_string(diamond));
    if (goldText) goldText->SetText("+" + Quorvane::FormatDecimal(gold));
    if (buffText) buffText->SetText(LanText(lan::kRaceBuff, std::to_string(data.GetLevelByID(levelId).buff)));
    // The record names the next level by the time the triple is pressed.
    if (videoMark) videoMark->SetActive(!claims::TripleIsFree(data, levelId + 1));
    StartRoutine(claims::PopIn(rewardButton, rewardX3Button,
                               levelId == 1 ? kFirstLevelNormalDelaySeconds : kNormalDelaySeconds));
    OfferRubyBonus();
}

void RaceCompletedPanelHandler::OfferRubyBonus() {
    if (!rubyBonus) return;
    const GameManager* game = GameManager::Instance();
    if (game && game->RubiesPickedUp() > 0) {
        rubyBonus->Offer();
    } else {
        // Hidden explicitly, since the offer of an earlier race may still be up; having no game
        // manager counts as no rubies.
        rubyBonus->GetObject().SetActive(false);
    }
}

void RaceCompletedPanelHandler::OnRewardButtonClick() {
    if (hasClick) return;
    hasClick = true;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Pay(1);
    Analytics::SendDesignEvent(events::kRaceEndCompleteNormal);
    StartRoutine(Closing(gold));
}

void RaceCompletedPanelHandler::OnRewardX3ButtonClick() {
    if (!RewardedVideoReady()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (hasClick) return;
    // Set before the video is asked for, which shuts out the normal claim while it plays; an
    // answer of not watched clears it again.
    hasClick = true;
    const DataManager& data = *DataManager::Instance();
    if (claims::TripleIsFree(data, data.record.userData.curLvId)) {
        Analytics::SendDesignEvent(events::kRaceEndCompleteSkipX3Reward);
        GrantTriple();
        return;
    }
    Analytics::SendDesignEvent(events::kRaceEndCompleteX3Click);
    claims::AskForVideo(*this, [this, opening = opening_](bool watched) {
        // The callback holds the number of its own opening: asked for in opening 4, it finds
        // opening_ at 5 once the screen has closed and returns. It leaves hasClick alone then,
        // because the guard may already belong to a newer claim.
        if (opening != opening_ || !hasClick) return;
        if (!watched) {
            hasClick = false;
            return;
        }
        Analytics::SendDesignEvent(events::kRaceEndCompleteX3Reward);
        GrantTriple();
    });
}

void RaceCompletedPanelHandler::GrantTriple() {
    Pay(3);
    // The amount here is for the notice only; Pay has already booked the same gold.
    StartRoutine(Closing(gold * 3));
}

// Books gold and diamonds together and saves before any notice is shown, so the wait in Closing
// holds back only what the player sees. A reward of 5 diamonds and 1000 gold with times 3 adds 15
// and 3000.
void RaceCompletedPanelHandler::Pay(int times) {
    DataManager& data = *DataManager::Instance();
    DataManager::UserData& record = data.userData();
    record.gold += gold * times;
    record.diamond += diamond * times;
    claims::SaveClaim(data);
    data::Report(data.onResourceEvent, {.flow = rt::ResourceFlow::Source,
                                        .currency = std::string(events::kDiamond),
                                        .amount = static_cast<float>(diamond * times),
                                        .itemType = std::string(events::kItemRaceEnd),
                                        .itemId = std::string(events::kItemRaceEnd)});
    ShowNotice(diamond * times, GetCoinPanel::kDiamond);
}

// The amount is taken by value because the routine runs on after its caller returns: a reference
// to the temporary gold * 3 would dangle after the wait.
rt::Routine RaceCompletedPanelHandler::Closing(Quorvane::BigAmount shownGold) {
    co_await rt::WaitSeconds{kClosingSeconds};
    ShowNotice(shownGold, GetCoinPanel::kGold);
    if (GameManager* game = GameManager::Instance()) game->BackHome();
    // Looked up through the Ref only after the wait, as the shell may be gone by then.
    if (EndRacePanel* shell = endRacePanel.Get()) shell->Hide();
    hasClick = false;
}

void RaceCompletedPanelHandler::Update() { claims::UpdateInteractable(rewardButton, rewardX3Button); }

void RaceCompletedPanelHandler::OnDisable() { ++opening_; }
