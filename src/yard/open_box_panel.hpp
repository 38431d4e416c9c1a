#pragma once
// The box a wheel spin landed on: a watched video opens it, and its
// multiplier then waits for the wheel's next prize (once). Closing it keeps
// the multiplier at 1, and a video that ends after the box was closed sets
// nothing.

#include <string_view>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "screens/video_offer.hpp"

namespace rt {
class Button;
class Object;
class Text;
class World;
}  // namespace rt

class RandPanel;
class TopTips;

class OpenBoxPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;
    /// The picture name that shows the first box; any other shows the second.
    static constexpr std::string_view kFirstBoxPicture = "box1";

    // Parts of the screen's tree.
    rt::Object* box1 = nullptr;
    rt::Object* box2 = nullptr;
    rt::Text* multipleText = nullptr;
    rt::Button* adBtn = nullptr;
    /// The wheel under it, which shows the multiplier the box gave.
    rt::Ref<RandPanel> randPanel;
    /// The yard's toasts, for the multiplier won.
    rt::Ref<TopTips> topTips;
    VideoOffer video;
    /// The multiplier this box gives.
    int multiple = 1;

    void Show(std::string_view imageName, int boxMultiple);
    void OnClickAdBtn();
    void OnVideoWatched(bool complete);
    /// Nothing to do: the box stays on offer.
    void OnVideoFailedToShow() {}
    void OnClickClose();
    /// The close animation ended: the screen hides.
    void OutFinsh();
    bool IsOpen() const { return open_; }

    void Update() override;

private:
    void Close();

    bool open_ = false;
};

/// The screen from ui/open_box_panel.json under `parent`, hidden; null when the layout cannot be read.
OpenBoxPanel* BuildOpenBoxPanel(rt::World& world, rt::Object* parent);
