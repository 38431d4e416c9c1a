#pragma once
// The game's only door to the ad-mediation service. It starts the service
// when it is created, keeps one interstitial loaded, and turns the service's
// events into exactly one outcome per rewarded-video request: watched to the
// end, not completed, or failed to show.
//
// The service may raise its events at any point of the frame. A failure to
// show and a reward are taken in at once; closes and availability changes
// are acted on in the next Update, which runs on real time, so a game paused
// at time scale 0 (the continue offer) still gets its answer. A video closed
// without a reward waits one real second for a late reward before it counts
// as not completed.
//
// The app installs the service with SetService() before it creates the
// manager, and keeps it alive for as long as the manager lives. Without one,
// ads stay off and every request is answered at once as "nothing to show".
//
// Interstitial loads are retried: 2 s after a failed load, and at once after
// an interstitial closed or failed to show. The service tracks the network
// state itself, so retries made while offline wait inside the service.
//
// Settings: the mediation app key, "AdAppKeyIOS" on iOS and "AdAppKeyAndroid"
// everywhere else, 8 hexadecimal digits each.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/scene_singleton.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"

class AdManager : public Quorvane::SceneSingleton<AdManager> {
public:
    using RewardedVideoCallback = std::function<void(bool complete)>;
    using RewardedVideoStatusHandler = rt::Signal<bool>::Handler;

    static constexpr std::string_view kAppKeyAndroidSettingKey = "AdAppKeyAndroid";
    static constexpr std::string_view kAppKeyIOSSettingKey = "AdAppKeyIOS";
    static constexpr std::string_view kDefaultAppKey = "85460dcd";

    /// Game seconds that must pass after any ad before an interstitial may show.
    static constexpr double kInterstitialPacingSeconds = 10;
    static constexpr float kAvailabilityPollSeconds = 15;
    static constexpr float kLateRewardGraceSeconds = 1;
    static constexpr float kReloadAfterFailedLoadSeconds = 2;

    /// The service the next manager starts with; nullptr: none.
    static void SetService(rt::AdService* service) { installedService_ = service; }

    /// Raised from Update after the service reported a change of availability.
    rt::Signal<bool> onRewardedVideoStatus;

    bool HasRewardedVideo() const { return loaded_ && hasRV_; }
    /// Exactly one of callback(true), callback(false) or onFailedToShow() follows.
    void ShowRewardedVideo(RewardedVideoCallback callback, std::function<void()> onFailedToShow = {});
    bool HasInterstitial() const;
    /// Shows an interstitial when the pacing allows and runs `callback` once it
    /// is over; otherwise runs `callback` at once.
    void ShowInterstitial(std::function<void()> callback = {});

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    /// What the last close of a rewarded video still waits for.
    enum class VideoClose { None, JustClosed, AwaitingLateReward };

    void Initialise();
    static std::string AppKey();
    template <class... Args, class Handler>
    void Listen(rt::Signal<Args...>& signal, Handler handler);
    void ListenToService();
    double GameTime() const;
    void StampAdTime() { lastInterstitialTime_ = GameTime(); }

    void LoadInterstitial();
    rt::Routine ReloadInterstitialAfter(float seconds);
    void OnInterstitialLoadFailed(const rt::AdError& error);
    void OnInterstitialFailedToShow(const rt::AdError& error);
    void OnInterstitialClosed();

    void OnRewardedVideoFailedToShow(const rt::AdError& error);
    void OnRewardedVideoAvailabilityChanged(bool available);

    void PollAvailability(float realSeconds);
    void SettleClosedVideo();
    rt::Routine DidNotCompleteAfterGrace();
    void FinishRewardedVideo(bool complete);

    static inline rt::AdService* installedService_ = nullptr;

    rt::AdService* service_ = nullptr;

    bool loaded_ = false;
    bool serveInterstitials_ = false;
    bool hasRV_ = false;
    bool fetchingInterstitial_ = false;
    std::function<void()> interstitialCallback_;
    RewardedVideoCallback rewardedVideoCallback_;
    std::function<void()> rewardedVideoFailedToShowCallback_;
    VideoClose rvClosed_ = VideoClose::None;
    bool rvRewarded_ = false;
    double lastInterstitialTime_ = 0;

    // Requests from the service's events for the next Update.
    std::optional<float> reloadInterstitialPlease_;  // the delay of the reload
    bool callInterstitialCallbackPlease_ = false;
    std::optional<bool> changeRVStatusPlease_;  // the new availability

    float checkTime_ = 0;
    rt::RoutineHandle didNotComplete_;
};
