#pragma once
// The ruby bonus on the result screen of a race that picked up rubies: a
// button showing the bonus (GameSettings::BonusRubyButtonIncrease) that grows
// in, shakes now and then to catch the eye, and pays the bonus for a rewarded
// video watched to the end: the rubies fly from the button to the ruby
// counter and the button shrinks away. It pays once; a video still playing
// when the screen closes, or not watched to the end, pays nothing. It moves
// on real time: the race stands still under the result screen.

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"
#include "screens/video_offer.hpp"

namespace rt {
class Button;
class Text;
}  // namespace rt

class GemBonusButton : public Quorvane::BaseBehaviour {
public:
    static constexpr float kScaleSeconds = 0.25f;
    static constexpr float kShakeDegrees = 10;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeEverySeconds = 2;

    // Parts of its own tree, set as the screen is built.
    rt::Text* bonusAmountText = nullptr;
    rt::Button* button = nullptr;

    /// Shows the bonus: the button grows in and shakes now and then.
    void Offer();
    /// Shrinks the button away, then hides it.
    void RubyBonusScaleOut();
    void RubyBonusScaleIn();
    /// A short swing about the centre, only while the button shows.
    void Shake();
    /// The button's tap: asks for the video.
    void OnClick();

    void OnEnable() override;
    void Update() override;
    /// A hidden button waits for no video.
    void OnDisable() override;

private:
    static int Bonus();
    void OnVideoWatched(bool complete);
    void OnVideoFailed() {}
    rt::Routine ShakeNowAndThen();

    VideoOffer offer_;
    bool amountShown_ = false;
    /// Since the bonus was paid, until it is offered again.
    bool paid_ = false;
};
