#pragma once
// The gold the yard earned while the game was closed, offered once on the
// player's return: closing takes it as it is, diamonds or a watched video
// double it. The offer is paid once whichever way is taken first; a second
// tap, or a video answering after the offer was taken, pays nothing.
//
// The absence is marked paid as the offer goes up, so the offer itself is
// kept in the settings store until it is taken: an app killed with the offer
// on screen offers it again at the next start, neither losing it nor paying
// the absence twice. The kept offer goes before the gold is paid, so a kill
// between the two can only lose it, never pay it twice.

#include <string_view>

#include "foundation/base_behaviour.hpp"
#include "foundation/big_amount.hpp"
#include "screens/video_offer.hpp"

namespace rt {
class Button;
class Object;
class Text;
class World;
}  // namespace rt

class OfflinePanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;
    /// The settings key of the offer on screen, a whole amount of gold.
    static constexpr std::string_view kStoredOfferKey = "OfflineGoldOffered";

    // Parts of the panel's tree.
    rt::Text* goldText = nullptr;
    rt::Text* diamondText = nullptr;
    rt::Button* rewardAdBtn = nullptr;
    rt::Button* diamondBtn = nullptr;

    /// The amount offered.
    Quorvane::BigAmount offlineGold;
    VideoOffer video;

    /// Offers the gold; an offer already up grows by it, so no absence is lost.
    void Show(const Quorvane::BigAmount& gold);
    /// Offers again what an earlier run offered and never saw taken. A kept
    /// offer that is not a whole amount above 0 is logged and dropped.
    void ShowStoredOffer();
    /// Takes the gold as it is.
    void BtnOnClickClose();
    /// Takes twice the gold for offlineCost diamonds; ignored without them.
    void BtnOnClickReward();
    /// Takes twice the gold for a watched video.
    void BtnOnClickVideoReward();
    void OnVideoWatched(bool complete);
    /// Nothing to do: the offer stays up.
    void OnVideoFailedToShow() {}
    /// The close animation ended: the panel hides.
    void OutFinsh();
    /// An offer is up and not yet taken.
    bool IsOffering() const { return offering_; }

    void Update() override;

private:
    /// Pays `gold`, saves it to disk, shows the notice and closes.
    void Claim(const Quorvane::BigAmount& gold);
    void Refresh();

    bool offering_ = false;
};

/// The panel from ui/offline_panel.json under `parent`, hidden; null when the layout cannot be read.
OfflinePanel* BuildOfflinePanel(rt::World& world, rt::Object* parent);
