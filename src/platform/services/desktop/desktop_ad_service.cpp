/*
 * Plays out the life of an ad with countdowns instead of a network. The load and show calls set a
 * state and a clock; BeginFrame then runs the clocks down and raises the events that follow.
 * Interstitials load on request, while videos load by themselves after Init and again after each
 * close. The presenter hears of a change before the game's listeners do.
 */
#include "platform/services/desktop/desktop_ad_service.hpp"

#include <cmath>
#include <string>

#include "platform/services/desktop/desktop_settings.hpp"
#include "platform/system/log.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

const AdError kNotInitialised{1, "The ad service is not initialised"};
const AdError kNoFill{2, "No fill"};
const AdError kNothingToShow{3, "No ad is ready to show"};
const AdError kAskedToFail{4, "Failing to show, as desktop.ads.failToShow asks"};

bool HasFill() { return DesktopSetting(DesktopAdService::kAvailableKey, 1) != 0; }
bool FailsToShow() { return DesktopSetting(DesktopAdService::kFailToShowKey, 0) != 0; }

// Rounds up, so a playing video never shows 0: 4.2 s left reads as 5, and 0.3 s as 1.
int WholeSecondsLeft(float seconds) { return static_cast<int>(std::ceil(seconds)); }

}  // namespace

void DesktopAdService::SetPresenter(DesktopAdPresenter* presenter) {
    presenter_ = presenter ? presenter : &loggingPresenter_;
}

void DesktopAdService::Init(std::string_view appKey) {
    if (initialised_) {
        Log::Warning("(DESKTOP ADS) Already initialised; ignoring the second start-up");
        return;
    }
    Log::Info("(DESKTOP ADS) Initialised with the app key " + std::string(appKey));
    initialised_ = true;
    // There is no call to load a video, so start-up sets the first load going.
    videoLoadLeft_ = kLoadSeconds;
}

void DesktopAdService::TrackNetworkState(bool track) {
    // A desktop is never offline as far as these ads go.
    Log::Info(track ? "(DESKTOP ADS) Tracking the network state" : "(DESKTOP ADS) Not tracking the network state");
}

void DesktopAdService::LoadInterstitial() {
    if (!initialised_) {
        onInterstitialLoadFailed.Invoke(kNotInitialised);
        return;
    }
    // A repeated call while one is loading must not restart its clock, and one that is ready or
    // showing is kept.
    if (interstitial_ != Interstitial::None) return;
    interstitial_ = Interstitial::Loading;
    interstitialLeft_ = kLoadSeconds;
}

void DesktopAdService::ShowInterstitial() {
    if (interstitial_ != Interstitial::Ready) {
        onInterstitialFailedToShow.Invoke(kNothingToShow);
        return;
    }
    if (FailsToShow()) {
        // The failed show uses up the interstitial, so the game has to load another; a video that
        // fails this way stays loaded.
        interstitial_ = Interstitial::None;
        onInterstitialFailedToShow.Invoke(kAskedToFail);
        return;
    }
    interstitial_ = Interstitial::Showing;
    interstitialLeft_ = kInterstitialSeconds;
    presenter_->InterstitialShown();
    onInterstitialShown.Invoke();
}

bool DesktopAdService::IsRewardedVideoAvailable() const {
    return initialised_ && videoLoaded_ && !IsVideoPlaying() && HasFill();
}

void DesktopAdService::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        onRewardedVideoFailedToShow.Invoke(initialised_ ? kNothingToShow : kNotInitialised);
        return;
    }
    if (FailsToShow()) {
        onRewardedVideoFailedToShow.Invoke(kAskedToFail);
        return;
    }
    const float length = DesktopSetting(kVideoSecondsKey, kDefaultVideoSeconds);
    // The video is spent here, but the next one starts loading only when this one closes.
    videoLoaded_ = false;
    videoLeft_ = length;
    videoPlayed_ = 0;
    secondsShown_ = WholeSecondsLeft(length);
    presenter_->VideoStarted(length);
    presenter_->VideoSecondsLeft(secondsShown_);
    onRewardedVideoOpened.Invoke();
}

void DesktopAdService::CloseRewardedVideo() {
    if (!IsVideoPlaying()) return;
    // Emptied before the calls out, so a listener sees no video playing and a nested close returns
    // at the check above.
    videoLeft_.reset();
    videoLoadLeft_ = kLoadSeconds;
    presenter_->VideoClosed(false);
    onRewardedVideoClosed.Invoke();
}

void DesktopAdService::BeginFrame(World& world) {
    if (paused_) return;
    const float seconds = world.Time().UnscaledDeltaTime();
    AdvanceInterstitial(seconds);
    AdvanceVideo(seconds);
    // Comes after both clocks, so one comparison covers loads, shows and closes since the last
    // report. A change undone between two frames goes unreported.
    ReportAvailability();
}

void DesktopAdService::AdvanceInterstitial(float seconds) {
    if (interstitial_ != Interstitial::Loading && interstitial_ != Interstitial::Showing) return;
    interstitialLeft_ -= seconds;
    if (interstitialLeft_ > 0) return;
    if (interstitial_ == Interstitial::Showing) {
        // Set before the event, so a listener can load the next interstitial at once.
        interstitial_ = Interstitial::None;
        presenter_->InterstitialClosed();
        onInterstitialClosed.Invoke();
    } else if (HasFill()) {
        interstitial_ = Interstitial::Ready;
        onInterstitialReady.Invoke();
    } else {
        interstitial_ = Interstitial::None;
        onInterstitialLoadFailed.Invoke(kNoFill);
    }
}

void DesktopAdService::AdvanceVideo(float seconds) {
    // Counted before the video is advanced, so a late reward set by FinishVideo in this frame
    // starts its wait with the next one.
    if (lateRewardLeft_ && (*lateRewardLeft_ -= seconds) <= 0) {
        lateRewardLeft_.reset();
        onRewardedVideoRewarded.Invoke();
    }
    if (initialised_ && !videoLoaded_ && !IsVideoPlaying()) {
        videoLoadLeft_ -= seconds;
        videoLoaded_ = videoLoadLeft_ <= 0;
    }
    if (!IsVideoPlaying()) return;
    videoPlayed_ += seconds;
    *videoLeft_ -= seconds;
    // A video that runs out in the same frame counts as watched. With frames of 0.4 s, a 5 s video
    // is closed after 1.2 s, with 3.8 s left.
    if (DesktopSetting(kCloseEarlyKey, 0) != 0 && videoPlayed_ >= kCloseEarlyAfterSeconds && *videoLeft_ > 0) {
        CloseRewardedVideo();
        // videoLeft_ is empty now, and the lines below would read it.
        return;
    }
    if (*videoLeft_ <= 0) {
        FinishVideo();
        return;
    }
    // Only a changed number is sent, and a long frame skips some: going from 4.5 s to 2.5 s left
    // takes the countdown from 5 to 3.
    if (const int left = WholeSecondsLeft(*videoLeft_); left != secondsShown_) {
        secondsShown_ = left;
        presenter_->VideoSecondsLeft(left);
    }
}

void DesktopAdService::FinishVideo() {
    // As in CloseRewardedVideo, the video has ended and the next load is set before anyone hears
    // of it.
    videoLeft_.reset();
    videoLoadLeft_ = kLoadSeconds;
    presenter_->VideoClosed(true);
    if (DesktopSetting(kRewardAfterCloseKey, 0) != 0) {
        onRewardedVideoClosed.Invoke();
        lateRewardLeft_ = kLateRewardSeconds;
        return;
    }
    onRewardedVideoRewarded.Invoke();
    onRewardedVideoClosed.Invoke();
}

void DesktopAdService::ReportAvailability() {
    const bool available = IsRewardedVideoAvailable();
    if (available == reportedAvailable_) return;
    reportedAvailable_ = available;
    onRewardedVideoAvailabilityChanged.Invoke(available);
}

}  // namespace rt
