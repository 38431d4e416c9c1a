#pragma once
// The result screen of a race the player's car finished: the level's
// diamonds, its gold (the yard's income rate times the level's goldTimes) and
// the yard income bonus the level brings, with a normal claim and a triple
// one. The triple costs a rewarded video, except on the first levels, where it
// is free. The diamond notice shows at once, the gold notice a second later as
// the player goes home.
//
// One claim per race: the click guard is set by the first claim accepted and
// a second press is ignored. A triple video that is not watched to the end,
// or fails to show, pays nothing and releases the guard, so the player can
// still claim. A video answer that arrives after the screen closed pays nothing.
// After a race that picked up rubies it also offers the ruby bonus.

#include "foundation/base_behaviour.hpp"
#include "foundation/big_amount.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace rt {
class Button;
class Text;
}  // namespace rt

class DataManager;
class EndRacePanel;
class GemBonusButton;

class RaceCompletedPanelHandler : public Quorvane::BaseBehaviour {
public:
    /// The first level hurries the normal claim in; later ones keep the triple alone on screen a while.
    static constexpr float kFirstLevelNormalDelaySeconds = 0.1f;
    static constexpr float kNormalDelaySeconds = 2;
    /// From the claim to the gold notice and the way home.
    static constexpr float kClosingSeconds = 1;

    struct Reward {
        int diamond = 0;
        Quorvane::BigAmount gold;
    };
    /// What finishing level `levelId` pays before any multiplying.
    static Reward RewardOf(const DataManager& data, int levelId);

    // Parts of the screen's own tree, set as it is built.
    rt::Button* rewardButton = nullptr;
    rt::Button* rewardX3Button = nullptr;
    rt::Text* diamondText = nullptr;
    rt::Text* goldText = nullptr;
    rt::Text* buffText = nullptr;
    /// The triple button's video mark, hidden where the triple is free.
    rt::Object* videoMark = nullptr;
    /// Offered after a race that picked up rubies.
    GemBonusButton* rubyBonus = nullptr;

    /// The shell that opened it.
    rt::Ref<EndRacePanel> endRacePanel;
    int diamond = 0;
    Quorvane::BigAmount gold;
    /// From the first claim accepted until the screen closes.
    bool hasClick = false;

    /// Fills and shows the screen for the record's current level, the one just finished.
    void Appear(EndRacePanel& shell);
    void OnRewardButtonClick();
    void OnRewardX3ButtonClick();

    void Update() override;
    /// A closed screen waits for no video.
    void OnDisable() override;

private:
    void GrantTriple();
    void OfferRubyBonus();
    /// Pays `times` the reward into the record and shows the diamond notice.
    void Pay(int times);
    rt::Routine Closing(Quorvane::BigAmount shownGold);

    /// Counts the screen's openings: a video answer for an earlier one is stale.
    int opening_ = 0;
};
