#pragma once
// The continue offer after a crash: an 8-second countdown on real time (the
// race is frozen at time scale 0 behind it) whose ring empties as it runs,
// that tocks on each half second and ticks on each whole one, popping the
// seconds left; a button that plays a rewarded video to race the level again
// (a watched one cheers), and a no-thanks button revealed after a moment. A
// watched video restarts the race; declining or the countdown running out
// leads to the failed end screen. The countdown stands still while a video
// plays, and a video closed early or failing to show resumes it where it
// stood. Either way the time scale is back at 1 first. Whoever puts the race
// together shows it when the game flow offers a continue, and acts on
// OnContinue or OnDecline.
//
// Built from ui/continue_panel.json; its content root pops in as it shows.

#include <string>

#include "foundation/base_behaviour.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"

namespace rt {
class Button;
class Image;
class Object;
class Text;
class World;
}  // namespace rt

class ContinuePanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kPanelInSeconds = 0.3f;
    static constexpr float kTickSeconds = 0.5f;
    /// The number grows to this, takes its new value, and shrinks back.
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopHalfSeconds = 0.2f;

    /// Countdown length, real seconds.
    float ContinueTime = 8;
    /// By this many real seconds the no-thanks button is fully shown; it
    /// becomes usable half a second before, so a panicked tap at the start
    /// cannot throw the offer away.
    float NoThanksRevealTime = 3;

    // Parts of the screen's own tree, set as it is built.
    rt::Object* bg = nullptr;
    rt::Object* root = nullptr;
    /// Radially filled: full at the start, empty when the time is up.
    rt::Image* countdownRing = nullptr;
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
    /// The video was watched: a cheer, and the offer ends with the race going on.
    void AdFinished();
    /// Hidden: transparent and letting touches through.
    void ResetImages();

    /// The video button works only while a video is ready.
    void Update() override;

private:
    rt::Routine Countdown();
    /// One half-second beat: a tock, or a tick with the whole seconds left.
    void Beat(float timer);
    void OnVideoAnswer(bool complete);
    void CountDownScale(std::string text);
    void ShowNoThanks(bool shown);

    bool willContinue_ = false;
    bool isAdInProgress_ = false;
    bool isCountdownEnded_ = false;
    bool tick_ = false;
    rt::RoutineHandle countdown_;
};

/// The offer from ui/continue_panel.json, hidden; null when the layout cannot be read.
ContinuePanel* BuildContinuePanel(rt::World& world);
