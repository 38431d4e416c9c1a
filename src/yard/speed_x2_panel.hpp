#pragma once
// The speed x2 booster's shop: speex2Cost diamonds for diamondSpeedX2
// seconds, or a watched video for adSpeedX2 seconds, each added to a running
// booster. A purchase closes the panel; taps while it closes buy nothing.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "screens/video_offer.hpp"

namespace rt {
class Button;
class Object;
class Text;
class World;
}  // namespace rt

class TopTips;

class SpeedX2Panel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;

    // Parts of the panel's tree.
    rt::Text* diamondText = nullptr;
    rt::Text* diamondSText = nullptr;
    rt::Text* adSText = nullptr;
    rt::Button* rewardAdBtn = nullptr;
    /// The yard's toasts, for a purchase refused.
    rt::Ref<TopTips> topTips;
    VideoOffer video;

    void Show();
    void OnClickClose();
    void OnClickDiamond();
    /// The booster for a watched video.
    void OnClickFree();
    void OnVideoWatched(bool complete);
    /// Nothing to do: the panel stays open.
    void OnVideoFailedToShow() {}
    /// The close animation ended: the panel hides.
    void OutFinsh();
    bool IsOpen() const { return open_; }

    void Update() override;

private:
    /// Adds the seconds to the booster; a booster already at its longest is refused with a toast.
    bool Extend(int seconds);
    void Close();
    void ShowTips(std::string_view languageKey);

    bool open_ = false;
};

/// The panel from ui/speed_x2_panel.json under `parent`, hidden; null when the layout cannot be read.
SpeedX2Panel* BuildSpeedX2Panel(rt::World& world, rt::Object* parent);
