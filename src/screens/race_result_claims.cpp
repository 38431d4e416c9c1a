/*
 * Holds the steps both result screens share: folding the claim buttons and popping them in,
 * deciding when the triple is free, asking for a video and saving a claim. Fold has to run before
 * PopIn, which scales the buttons up from whatever size they have. AskForVideo turns the ways a
 * video can end into a single true or false.
 */
#include "screens/race_result_claims.hpp"

#include "data/data_manager.hpp"
#include "foundation/base_behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "services/rewarded_video.hpp"

namespace race_result_claims {

namespace {

constexpr const char* kPopInTween = "ClaimPopIn";

void PopInNow(rt::Button* button) {
    if (!button) return;
    rt::Object& object = button->GetObject();
    rt::Tweens::Of(object.GetWorld())
        .ScaleTo(object, rt::Vec3::One(), kPopInSeconds, {.name = kPopInTween, .ease = rt::Ease::EaseOutBack});
}

}  // namespace

bool TripleIsFree(const DataManager& data, int recordLevelId) {
    // With maxX3SkipLv at 3, record level 3 is free (3 - 1 = 2, below 3) and record level 4 is
    // not.
    return recordLevelId - 1 < data.baseConfig().maxX3SkipLv;
}

void Fold(rt::Button* reward, rt::Button* rewardX3) {
    for (rt::Button* button : {reward, rewardX3}) {
        if (!button) continue;
        // A pop-in left from the last opening would scale the button up again after the fold. It
        // is stopped by name, so other tweens on the button go on.
        rt::Tweens::Of(button->GetObject().GetWorld()).Stop(button->GetObject(), kPopInTween);
        button->GetObject().SetLocalScale(rt::Vec3{});
    }
}

// The buttons are parts of the screen that runs this routine, which ends with it.
rt::Routine PopIn(rt::Button* reward, rt::Button* rewardX3, float normalDelaySeconds) {
    PopInNow(rewardX3);
    co_await rt::WaitSeconds{normalDelaySeconds};
    PopInNow(reward);
}

void UpdateInteractable(rt::Button* reward, rt::Button* rewardX3) {
    if (reward) reward->SetInteractable(true);
    if (rewardX3) rewardX3->SetInteractable(RewardedVideoReady());
}

void AskForVideo(Quorvane::BaseBehaviour& screen, std::function<void(bool watched)> outcome) {
    ShowRewardedVideoWhileAlive(
        screen, [outcome](Quorvane::BaseBehaviour&, bool watched) { outcome(watched); },
        [outcome](Quorvane::BaseBehaviour&) { outcome(false); });
}

void SaveClaim(DataManager& data) {
    data.Save(true);
    data.SaveNow();
}

}  // namespace race_result_claims
