#pragma once
// Ads without an ad network, for playing on a desktop: interstitials load in
// a moment and stay on screen for a moment; a rewarded video plays for a few
// seconds with a countdown and either runs to its end (rewarded, then
// closed) or is closed early (closed, no reward). Its clocks run on the
// world's real time, so a paused game (time scale 0) still sees videos end,
// and stop while the app is in the background.
//
// Settings that make it misbehave on purpose (see desktop_settings.hpp):
//   desktop.ads.available         int, 1  0: no fill; interstitial loads fail, no video is available
//   desktop.ads.failToShow        int, 0  1: every show fails with an error
//   desktop.ads.closeEarly        int, 0  1: the viewer closes each video one second in
//   desktop.ads.rewardAfterClose  int, 0  1: the reward of a watched video comes half a second after its close
//   desktop.ads.videoSeconds      float, 5  how long a rewarded video plays

#include <optional>
#include <string_view>

#include "platform/services/ad_service.hpp"
#include "platform/services/desktop/desktop_ad_presenter.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

class DesktopAdService final : public AdService, public WorldSystem {
public:
    static constexpr std::string_view kAvailableKey = "desktop.ads.available";
    static constexpr std::string_view kFailToShowKey = "desktop.ads.failToShow";
    static constexpr std::string_view kCloseEarlyKey = "desktop.ads.closeEarly";
    static constexpr std::string_view kRewardAfterCloseKey = "desktop.ads.rewardAfterClose";
    static constexpr std::string_view kVideoSecondsKey = "desktop.ads.videoSeconds";

    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kInterstitialSeconds = 2;
    static constexpr float kDefaultVideoSeconds = 5;
    static constexpr float kCloseEarlyAfterSeconds = 1;
    static constexpr float kLateRewardSeconds = 0.5f;

    /// Where the ads are shown; nullptr restores the log. The presenter must
    /// outlive the service or be replaced first.
    void SetPresenter(DesktopAdPresenter* presenter);
    /// The viewer closes the playing video before its end; nothing happens when none plays.
    void CloseRewardedVideo();
    bool IsVideoPlaying() const { return videoLeft_.has_value(); }

    void Init(std::string_view appKey) override;
    void TrackNetworkState(bool track) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_ == Interstitial::Ready; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    /// Runs the clocks and raises what they bring about.
    void BeginFrame(World& world) override;

private:
    enum class Interstitial { None, Loading, Ready, Showing };

    void AdvanceInterstitial(float seconds);
    void AdvanceVideo(float seconds);
    void FinishVideo();
    void ReportAvailability();

    LoggingAdPresenter loggingPresenter_;
    DesktopAdPresenter* presenter_ = &loggingPresenter_;

    bool initialised_ = false;
    bool paused_ = false;

    Interstitial interstitial_ = Interstitial::None;
    float interstitialLeft_ = 0;  // of its load or of its time on screen

    bool videoLoaded_ = false;
    float videoLoadLeft_ = 0;
    std::optional<float> videoLeft_;  // set while a video plays
    float videoPlayed_ = 0;
    int secondsShown_ = 0;
    std::optional<float> lateRewardLeft_;
    bool reportedAvailable_ = false;
};

}  // namespace rt
