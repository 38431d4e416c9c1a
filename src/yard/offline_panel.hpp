#pragma once
// The gold the yard earned while the game was closed, offered once on the
// player's return: closing takes it as it is, diamonds or a watched video
// double it. The offer is paid once whichever way is taken first; a second
// tap, or a video answering after the offer was taken, pays nothing.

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
