#pragma once
// The sign-in screen: the seven days of the cycle, each with its diamonds,
// the days taken in this cycle covered and today's lit, and two ways to take
// today's: plainly, or doubled for a watched video. Either is the day's one
// claim, saved and on disk at once; a second tap, or a video ending after
// the day was taken or the screen closed, pays nothing.

#include <array>

#include "data/sign_in.hpp"
#include "foundation/base_behaviour.hpp"
#include "platform/core/math.hpp"
#include "screens/video_offer.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
class World;
}  // namespace rt

/// An opaque colour from its 8-bit channels.
constexpr rt::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

class SignPanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;
    // Today's slot is gold on brown, the others teal on dark teal.
    static constexpr rt::Color kTodayTile = Rgb(251, 233, 111);
    static constexpr rt::Color kTodayText = Rgb(118, 52, 7);
    static constexpr rt::Color kOtherTile = Rgb(76, 225, 224);
    static constexpr rt::Color kOtherText = Rgb(0, 97, 114);

    /// One day of the cycle, at "root/1" to "root/7".
    struct Slot {
        rt::Image* picture = nullptr;
        rt::Text* day = nullptr;
        rt::Text* count = nullptr;
        rt::Object* bg1 = nullptr;
        rt::Object* bg2 = nullptr;
        rt::Object* cover = nullptr;
    };

    // Parts of the screen's tree.
    std::array<Slot, data::kSignInDays> slots{};
    rt::Button* reward = nullptr;
    rt::Button* videoReward = nullptr;
    VideoOffer video;

    /// Today's amount as the screen shows it (the claim pays what the record says).
    int curSign = 0;
    int addDiamond = 0;
    bool hasSign = false;

    void Show();
    /// The seven slots and the buttons, for today.
    void ShowInfo();
    void BtnOnClickReward();
    void BtnOnClickVideoReward();
    void OnVideoWatched(bool complete);
    /// Nothing to do: today stays claimable.
    void OnVideoFailedToShow() {}
    void BtnOnClickClose();
    /// The close animation ended: the screen hides.
    void OutFinsh();
    bool IsOpen() const { return open_; }

    void Update() override;

private:
    /// Pays today's diamonds times `factor` and shows them; false when today was taken.
    bool Claim(int factor);
    void ShowSlot(const Slot& slot, int amount, bool today, bool taken);

    bool open_ = false;
    /// Today is not taken yet and the table says what it pays.
    bool claimable_ = false;
    int shownDay_ = -1;
};

/// The screen from ui/sign_panel.json under `parent`, hidden; null when the layout cannot be read.
SignPanel* BuildSignPanel(rt::World& world, rt::Object* parent);
