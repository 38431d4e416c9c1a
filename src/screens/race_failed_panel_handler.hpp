#pragma once
// The result screen of a race the player's car did not finish: gold for the
// share of the road covered (a hundredth of the level's full gold, rounded
// down, for each whole percent), a tip on what went wrong (a wreck on a wall,
// or a stop short of the line), and a normal and a triple claim, the triple
// free on the first levels and otherwise by a rewarded video. A claim takes
// the player home at once with the gold notice; no diamonds.
//
// Each opening pays once: a claim closes the screen, and a video answer that
// arrives after that (the normal claim taken while the video ran) pays nothing.

#include "foundation/base_behaviour.hpp"
#include "foundation/big_amount.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Button;
class Text;
}  // namespace rt

class DataManager;
class EndRacePanel;

class RaceFailedPanelHandler : public Quorvane::BaseBehaviour {
public:
    static constexpr float kNormalDelaySeconds = 2;

    /// What failing level `levelId` with `progress` (0 to 1) of the road
    /// covered pays before any multiplying: the income rate times goldTimes,
    /// divided by 100 (rounded down), times the whole percents covered.
    static Quorvane::BigAmount GoldOf(const DataManager& data, int levelId, float progress);

    // Parts of the screen's own tree, set as it is built.
    rt::Text* goldText = nullptr;
    rt::Text* failTipsText = nullptr;
    rt::Button* rewardButton = nullptr;
    rt::Button* rewardX3Button = nullptr;
    /// The triple button's video mark, hidden where the triple is free.
    rt::Object* videoMark = nullptr;

    /// The shell that opened it.
    rt::Ref<EndRacePanel> endRacePanel;
    Quorvane::BigAmount gold;

    /// Fills and shows the screen for the record's current level, the one failed.
    void Appear(EndRacePanel& shell);
    void OnRewardButtonClick();
    void OnRewardX3ButtonClick();

    void Update() override;
    /// A closed screen pays nothing more.
    void OnDisable() override { claimable_ = false; }

private:
    void GrantTriple();
    /// Pays `amount` of gold, goes home and shows the notice; once per opening.
    void Claim(const Quorvane::BigAmount& amount);

    bool claimable_ = false;
    /// Counts the screen's openings: a video answer for an earlier one is stale.
    int opening_ = 0;
};
