#pragma once
// The continue offer after a crash, in its minimal form: an 8-second
// countdown on real time (the race is frozen at time scale 0 behind it) that
// ticks and tocks each half second, a button that plays a rewarded video to
// race the level again (a watched one cheers), and one that declines. A
// watched video restarts the race; declining or the countdown running out
// leads to the failed end screen. The countdown stands still while a video
// plays, and a video closed early or failing to show resumes it where it stood.
// Either way the time scale is back at 1 first. The full continue screen
// replaces it later. Whoever puts the race together shows it when the game
// flow offers a continue, and acts on OnContinue or OnDecline.

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"

namespace rt {
class Button;
class Text;
class World;
}  // namespace rt

class ContinuePanel : public Quorvane::BaseBehaviour {
public:
    /// Countdown length, real seconds.
    float ContinueTime = 8;
    /// By this many real seconds the no-thanks button is fully shown; it
    /// becomes usable half a second before, so a panicked tap at the start
    /// cannot throw the offer away.
    float NoThanksRevealTime = 3;

    // Parts of the screen's own tree, set as it is built.
    rt::Text* countDownText = nullptr;
    rt::Button* showAdButton = nullptr;
    rt::Button* noThanksButton = nullptr;

    /// The video was watched to the end: the level is raced again.
    rt::Signal<> OnContinue;
    /// Declined, not watched or out of time: the race ends as it stood.
    rt::Signal<> OnDecline;

    /// True once the video was watched to the end.
    bool WillContinue() const { return willContinue_; }
    bool IsAdInProgress() const { return isAdInProgress_; }

    void Show();
    /// Asks for a rewarded video, when one is ready.
    void ContinueButtonPressed();
    void NoThanksButtonPressed();

    /// The video button works only while a video is ready.
    void Update() override;

private:
    rt::Routine Countdown();
    void AdFinished(bool complete);
    void ShowSecondsLeft(float secondsLeft);
    void ShowNoThanks(bool shown);

    bool willContinue_ = false;
    bool isAdInProgress_ = false;
    bool isCountdownEnded_ = false;
    rt::RoutineHandle countdown_;
};

/// A canvas of its own with the offer on it, hidden.
ContinuePanel& BuildContinuePanel(rt::World& world);
