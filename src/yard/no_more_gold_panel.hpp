#pragma once
// The gold-for-video offer: a gold purchase the player could not afford
// offers the gold for a rewarded video (the amount is worked out in
// gold_for_video.hpp). A watched video pays it once and counts against the
// day's allowance; the purchase itself is not repeated, the player presses
// buy again. Closing the panel withdraws the offer, so a video that ends
// after that pays nothing.

#include "foundation/base_behaviour.hpp"
#include "foundation/big_amount.hpp"

namespace rt {
class Button;
class Object;
class Text;
class World;
}  // namespace rt

class NoMoreGoldPanel : public Quorvane::BaseBehaviour {
public:
    // Parts of the panel's tree.
    rt::Text* goldText = nullptr;
    rt::Button* videoBtn = nullptr;

    /// The gold offered while the panel is open.
    Quorvane::BigAmount gold;

    void Show(const Quorvane::BigAmount& amount);
    void BtnOnClickClose();
    void BtnOnClickVideoReward();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow();
    /// The offer is on screen and not yet paid or withdrawn.
    bool IsOffering() const { return offering_; }

    void Update() override;

private:
    void Hide();

    bool offering_ = false;
    bool videoPlaying_ = false;
};

/// The panel from ui/no_more_gold_panel.json under `parent`, hidden; null when the layout cannot be read.
NoMoreGoldPanel* BuildNoMoreGoldPanel(rt::World& world, rt::Object* parent);
