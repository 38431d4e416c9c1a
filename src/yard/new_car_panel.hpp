#pragma once
// The new-car screen: the first merge that reaches a car level celebrates it
// and pays the car's diamond reward, once normally or doubled for a video.
// The reward owed is in the record (newCarRewardCarId) from the merge's own
// save until the save that pays it, so it is paid exactly once, even when the
// game is killed in between: the next start offers it again. At every
// likeCarLv-th car the rating request follows.

#include <vector>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
class World;
}  // namespace rt

class LikePanel;
class MainPanel;

class NewCarPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kButtonGrowSeconds = 0.3f;

    // Parts of the panel's tree.
    rt::Text* carNameText = nullptr;
    rt::Text* carLVText = nullptr;
    rt::Text* rewardText = nullptr;
    rt::Image* car = nullptr;
    rt::Button* rewardBtn = nullptr;
    rt::Button* videoRewardBtn = nullptr;
    /// Labels of the merged level and of the new one.
    std::vector<rt::Text*> leftList, rightList;
    rt::Ref<MainPanel> mainPanel;
    rt::Ref<LikePanel> likePanel;

    int carId = 0;
    int reward = 0;

    void Show(int newCarId);
    void OnClickClose();
    void OnClickReward();
    void OnClickVideoReward();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow();
    /// The yard's tutorial step due, once the screen is gone.
    void NewCarPort();

    void Update() override;

private:
    /// The record still owes this screen's car its reward.
    bool RewardOwed() const;
    void Claim(int diamonds);
    void GrowButton(rt::Button* button);

    bool videoPlaying_ = false;
};

/// The screen from ui/new_car_panel.json under `parent`, hidden; null when the layout cannot be read.
NewCarPanel* BuildNewCarPanel(rt::World& world, rt::Object* parent);
