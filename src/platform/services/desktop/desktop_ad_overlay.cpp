/*
 * Keeps one panel on screen for both kinds of ad, with showing_ recording which kind it stands
 * for. Awake builds the widgets first and registers with the service last, so the service's calls
 * find the labels set. The service then drives the panel through the presenter methods, while the
 * Close button sends a video's end back to the service.
 */
#include "platform/services/desktop/desktop_ad_overlay.hpp"

#include <string>

#include "platform/ui/button.hpp"
#include "platform/services/desktop/desktop_ad_service.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace rt {
namespace {

constexpr Vec2 kPanelSize{900, 900};
constexpr Vec2 kTitlePosition{0, 330};
constexpr Vec2 kCountdownPosition{0, 30};
constexpr Vec2 kClosePosition{0, -320};
constexpr int kTitleFontSize = 72;
constexpr int kCountdownFontSize = 300;

}  // namespace

void DesktopAdOverlay::Awake() {
    overlay_ = BuildOverlayScreen(GetObject(), kPanelSize);
    title_ = &AddOverlayLabel(overlay_, "Title", kTitlePosition, kTitleFontSize);
    countdown_ = &AddOverlayLabel(overlay_, "Countdown", kCountdownPosition, kCountdownFontSize);
    closeButton_ = &AddOverlayButton(overlay_, "Close", kClosePosition);
    closeButton_->onClick.Add(*this, [this] { Close(); });
    ads_.SetPresenter(this);
}

// The service keeps a plain pointer to its presenter, so it must let go of this one before it is
// gone.
void DesktopAdOverlay::OnDestroy() { ads_.SetPresenter(nullptr); }

void DesktopAdOverlay::InterstitialShown() { Present(Showing::Interstitial); }

void DesktopAdOverlay::InterstitialClosed() {
    // A video may have taken the panel over meanwhile, and the interstitial's end must not hide
    // it.
    if (showing_ == Showing::Interstitial) Present(Showing::Nothing);
}

void DesktopAdOverlay::VideoStarted(float /*seconds*/) { Present(Showing::Video); }

void DesktopAdOverlay::VideoSecondsLeft(int seconds) { countdown_->SetText(std::to_string(seconds)); }

void DesktopAdOverlay::VideoClosed(bool /*watchedToEnd*/) {
    if (showing_ == Showing::Video) Present(Showing::Nothing);
}

void DesktopAdOverlay::Present(Showing what) {
    showing_ = what;
    if (what == Showing::Nothing) {
        overlay_.Hide();
        return;
    }
    const bool video = what == Showing::Video;
    title_->SetText(video ? "Rewarded video" : "Interstitial ad");
    // Clears the last number of an earlier video; the service sends the new first number right
    // after VideoStarted.
    countdown_->SetText("");
    countdown_->GetObject().SetActive(video);
    overlay_.Show();
}

void DesktopAdOverlay::Close() {
    if (showing_ == Showing::Video) {
        ads_.CloseRewardedVideo();  // answers with VideoClosed, which hides the panel
    } else {
        Present(Showing::Nothing);
    }
}

}  // namespace rt
