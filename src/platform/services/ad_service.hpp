#pragma once
// The ad-mediation service as the game sees it: one interstitial at a time,
// loaded ahead and shown on request, and rewarded videos that the service
// keeps ready on its own. Outcomes come back as events, at any point of the
// frame, in whatever order the ad networks send them: a reward may come
// before or after the close, or not at all.

#include <string>
#include <string_view>

#include "platform/core/signal.hpp"

namespace rt {

/// Why a load or a show failed, as the mediation reports it.
struct AdError {
    int code = 0;
    std::string description;
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual void Init(std::string_view appKey) = 0;
    /// With tracking on, the service follows the device's connectivity itself
    /// and holds back loads while offline.
    virtual void TrackNetworkState(bool track) = 0;
    /// The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // Interstitial events.
    Signal<> onInterstitialReady;
    Signal<const AdError&> onInterstitialLoadFailed;
    Signal<> onInterstitialShown;
    Signal<const AdError&> onInterstitialFailedToShow;
    Signal<> onInterstitialClicked;
    Signal<> onInterstitialClosed;

    // Rewarded-video events.
    Signal<> onRewardedVideoOpened;
    Signal<const AdError&> onRewardedVideoFailedToShow;
    Signal<> onRewardedVideoClicked;
    Signal<> onRewardedVideoRewarded;
    Signal<> onRewardedVideoClosed;
    /// Raised when a video becomes available (true) or stops being available (false).
    Signal<bool> onRewardedVideoAvailabilityChanged;
};

}  // namespace rt
