#pragma once
// The daily calendar's popup: the five days' tiles popping in one after the
// other, then the claim button. A claim pays the day (its rubies, or on day
// five the car, parked in the yard) and closes the popup; a car won plays its
// sequence first: the car grows in with "New car!", holds, and shrinks away.
// Opened from the yard while the next day still waits, the claim button says
// how long and takes no tap.

#include <vector>

#include "foundation/popup_base.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "progression/daily_calendar.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
class World;
}  // namespace rt

class DailyRewardButton;
class MainPanel;

class DailyRewardsPopup : public Quorvane::Popup::PopupBase {
public:
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kFirstTileDelay = 0.5f;
    static constexpr float kTileStep = 0.1f;
    static constexpr float kClaimButtonExtraDelay = 0.2f;
    static constexpr float kCarGrowSeconds = 2;
    static constexpr float kCarScale = 1.5f;
    static constexpr float kCarTextSeconds = 0.5f;
    static constexpr float kCarSoundDelay = 0.5f;
    static constexpr float kCarHoldSeconds = 2;
    static constexpr float kCarOutSeconds = 0.5f;

    // Parts of the popup's own tree.
    /// The five days, day one first.
    std::vector<DailyRewardButton*> buttons;
    rt::Button* claimButton = nullptr;
    /// The claim button's caption: "CLAIM", or the time still to wait.
    rt::Text* claimText = nullptr;
    /// The normal view and the car view.
    rt::Object* rewardPanel = nullptr;
    rt::Object* carUnlockedPanel = nullptr;
    rt::Object* carGroup = nullptr;
    rt::Object* carUnlockedText = nullptr;
    rt::Image* CarClaimImage = nullptr;
    rt::Image* CarClaimShadow = nullptr;
    /// The yard, whose board shows a car won.
    rt::Ref<MainPanel> yard;
    /// The days claimed in this cycle when the popup opened.
    int claimedDay = 0;

    /// The entrance: every tile, then the claim button, grows in.
    void Initialize(int claimedDayAtOpening);
    /// The claim button: claims the day once.
    void OKButtonPressed();

    void Update() override;

private:
    rt::Routine CarSequence();
    void PopIn(rt::Object& part, float delay);
    void FlyFromTile(const daily::Claim& claim) const;

    bool claimed_ = false;
};

/// The popup from ui/daily_rewards_popup.json, shown through the scene's
/// popup manager with its tiles filled from the calendar; null without a
/// calendar, a popup manager or the layout.
DailyRewardsPopup* ShowDailyRewards(rt::World& world, MainPanel* yard);
