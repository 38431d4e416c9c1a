#pragma once
// The desktop ads on screen: a rewarded video is a panel titled "Rewarded
// video" with a big countdown of its seconds left and a "Close" button that
// ends it early (no reward); it goes by itself once watched to the end. An
// interstitial is a panel for the moment the service keeps it up; its
// "Close" button only takes the panel away, since the service ends an
// interstitial on its own clock. Both sit over a dimmed screen that keeps
// the game's touches off while they are up.
//
// A behaviour on a root object of its own, which becomes the overlay's
// canvas: it presents the service's ads from its Awake to its destruction.
// The service must outlive it (a world system of the same world does).

#include "platform/core/behaviour.hpp"
#include "platform/services/desktop/desktop_ad_presenter.hpp"
#include "platform/services/desktop/desktop_overlay_screen.hpp"

namespace rt {

class Button;
class DesktopAdService;
class Text;

class DesktopAdOverlay final : public Behaviour, public DesktopAdPresenter {
public:
    explicit DesktopAdOverlay(DesktopAdService& ads) : ads_(ads) {}

    bool IsShown() const { return overlay_.screen && overlay_.IsShown(); }
    const Text& Title() const { return *title_; }
    const Text& Countdown() const { return *countdown_; }
    Button& CloseButton() const { return *closeButton_; }

    void InterstitialShown() override;
    void InterstitialClosed() override;
    void VideoStarted(float seconds) override;
    void VideoSecondsLeft(int seconds) override;
    void VideoClosed(bool watchedToEnd) override;

    void Awake() override;
    void OnDestroy() override;

private:
    enum class Showing { Nothing, Interstitial, Video };

    void Present(Showing what);
    void Close();

    DesktopAdService& ads_;
    OverlayScreen overlay_;
    Text* title_ = nullptr;
    Text* countdown_ = nullptr;
    Button* closeButton_ = nullptr;
    Showing showing_ = Showing::Nothing;
};

}  // namespace rt
