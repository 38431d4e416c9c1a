#pragma once
// An ad service whose every event a test raises by hand, at the moment and in
// the order it chooses, as real ad networks may: a reward before or after the
// close, a late one, failures, availability changing on its own. It records
// each call made to it.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_service.hpp"

namespace rt::testing {

class FakeAdService final : public AdService {
public:
    /// Every call in order: "Init 85460dcd", "TrackNetworkState on", "Pause on",
    /// "LoadInterstitial", "ShowInterstitial", "ShowRewardedVideo".
    std::vector<std::string> calls;
    /// What the service answers when asked; the Raise helpers below keep them in step.
    bool interstitialReady = false;
    bool videoAvailable = false;

    int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    void Init(std::string_view appKey) override { calls.push_back("Init " + std::string(appKey)); }
    void TrackNetworkState(bool track) override {
        calls.push_back(track ? "TrackNetworkState on" : "TrackNetworkState off");
    }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause on" : "Pause off"); }
    void LoadInterstitial() override { calls.emplace_back("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
    bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo() override { calls.emplace_back("ShowRewardedVideo"); }

    void RaiseInterstitialReady() {
        interstitialReady = true;
        onInterstitialReady.Invoke();
    }
    void RaiseInterstitialLoadFailed(std::string description = "No fill") {
        onInterstitialLoadFailed.Invoke(AdError{509, std::move(description)});
    }
    void RaiseInterstitialShown() {
        interstitialReady = false;
        onInterstitialShown.Invoke();
    }
    void RaiseInterstitialFailedToShow(std::string description = "Show failed") {
        interstitialReady = false;
        onInterstitialFailedToShow.Invoke(AdError{520, std::move(description)});
    }
    void RaiseInterstitialClosed() { onInterstitialClosed.Invoke(); }

    /// A video becomes available or unavailable, with the event.
    void RaiseVideoAvailability(bool available) {
        videoAvailable = available;
        onRewardedVideoAvailabilityChanged.Invoke(available);
    }
    void RaiseVideoOpened() { onRewardedVideoOpened.Invoke(); }
    void RaiseVideoRewarded() { onRewardedVideoRewarded.Invoke(); }
    void RaiseVideoClosed() { onRewardedVideoClosed.Invoke(); }
    void RaiseVideoFailedToShow(std::string description = "Video failed") {
        onRewardedVideoFailedToShow.Invoke(AdError{520, std::move(description)});
    }
};

}  // namespace rt::testing
