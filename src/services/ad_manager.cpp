/*
 * Shows interstitials and rewarded videos through one ad service and tells each caller how the ad
 * ended. Awake starts the service and attaches handlers to its events. A show request stores its
 * callbacks; the handlers then mostly leave notes in members, and Update takes up those notes to
 * reload, to answer callers and to raise the status signal. Both kinds of ad stamp the same time,
 * which spaces out interstitials. loaded_ is raised only once service_ is set, so testing it first
 * also guards the pointer.
 */
#include "services/ad_manager.hpp"

#include <utility>

#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "platform/core/world.hpp"

namespace {

void LogFailure(std::string_view what, const rt::AdError& error) {
    rt::Log::Warning(what);
    rt::Log::Warning("(ADS) " + error.description);
}

// Runs a one-shot callback after clearing it, so the callback may place a new request.
template <class Callback, class... Args>
void RunOnce(Callback& callback, Args... args) {
    // The callback is moved into a local, so it stays alive while it runs even if the member is
    // filled again. An empty callback is skipped, so callers need not test for one.
    if (auto pending = std::exchange(callback, nullptr)) pending(args...);
}

}  // namespace

void AdManager::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) return;  // a second manager, gone already
    Initialise();
}

void AdManager::Initialise() {
    rt::Log::Info("(ADS) Initializing");
    // Taken once: a later SetService() reaches the next manager, not this one.
    service_ = installedService_;
    if (!service_) {
        rt::Log::Warning("(ADS) No ad service installed; ads stay off");
        return;
    }
    service_->Init(AppKey());
    service_->TrackNetworkState(true);
    serveInterstitials_ = true;
    // The handlers come before the first load, so that its result is heard. loaded_ must also be
    // up by then, because LoadInterstitial() does nothing without it.
    ListenToService();
    loaded_ = true;
    LoadInterstitial();
}

// The default key serves both when there is no settings store and as the fallback passed to
// GetString().
std::string AdManager::AppKey() {
    const std::string_view key =
        rt::SystemInfo::PlatformName() == "IPhonePlayer" ? kAppKeyIOSSettingKey : kAppKeyAndroidSettingKey;
    const rt::SettingsStore* settings = rt::SettingsStore::Current();
    return settings ? settings->GetString(key, kDefaultAppKey) : std::string(kDefaultAppKey);
}

// The handlers go with the manager: the service may outlive it.
template <class... Args, class Handler>
void AdManager::Listen(rt::Signal<Args...>& signal, Handler handler) {
    signal.Add(*this, std::move(handler));
}

void AdManager::ListenToService() {
    rt::AdService& s = *service_;
    Listen(s.onInterstitialReady, [this] {
        rt::Log::Info("(ADS) Interstitial loaded");
        fetchingInterstitial_ = false;
    });
    Listen(s.onInterstitialLoadFailed, [this](const rt::AdError& e) { OnInterstitialLoadFailed(e); });
    Listen(s.onInterstitialShown, [this] {
        rt::Log::Info("(ADS) Interstitial shown");
        // Stamped when the ad opens and again when it closes, so the pacing counts from the end of
        // the ad.
        StampAdTime();
    });
    Listen(s.onInterstitialFailedToShow, [this](const rt::AdError& e) { OnInterstitialFailedToShow(e); });
    Listen(s.onInterstitialClicked, [] { rt::Log::Info("(ADS) Interstitial clicked"); });
    Listen(s.onInterstitialClosed, [this] { OnInterstitialClosed(); });

    Listen(s.onRewardedVideoOpened, [this] {
        rt::Log::Info("(ADS) Rewarded video shown");
        StampAdTime();
    });
    Listen(s.onRewardedVideoFailedToShow, [this](const rt::AdError& e) { OnRewardedVideoFailedToShow(e); });
    Listen(s.onRewardedVideoClicked, [] { rt::Log::Info("(ADS) Rewarded clicked"); });
    Listen(s.onRewardedVideoRewarded, [this] {
        rvRewarded_ = true;
        StampAdTime();
    });
    Listen(s.onRewardedVideoClosed, [this] {
        StampAdTime();
        rvClosed_ = VideoClose::JustClosed;
    });
    Listen(s.onRewardedVideoAvailabilityChanged,
           [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
}

double AdManager::GameTime() const { return GetWorld().Time().TimeSinceStart(); }

// ---- interstitials ---------------------------------------------------------

bool AdManager::HasInterstitial() const { return loaded_ && service_->IsInterstitialReady(); }

void AdManager::ShowInterstitial(std::function<void()> callback) {
    rt::Log::Info("(ADS) ShowInterstitial");
    // An ad stamped at 42 s holds back a request at 51 s (9 < 10) but not one at 52 s. The stamp
    // starts at 0, so the first ten seconds of game time are held back too.
    if (!loaded_ || GameTime() - lastInterstitialTime_ < kInterstitialPacingSeconds) {
        if (callback) callback();
        return;
    }
    if (callback && (!service_->IsInterstitialReady() || !serveInterstitials_)) {
        callback();
        return;
    }
    // Kept until a close or a failure to show raises callInterstitialCallbackPlease_; the next
    // Update then runs it.
    interstitialCallback_ = std::move(callback);
    rt::Log::Info("---------- SHOWING INTERSTITIAL ----------");
    service_->ShowInterstitial();
}

void AdManager::LoadInterstitial() {
    // fetchingInterstitial_ allows one load at a time. It falls when the ad is ready or when the
    // wait after a failed load ends.
    if (!loaded_ || !serveInterstitials_ || fetchingInterstitial_) return;
    rt::Log::Info("(ADS) Loading interstitial");
    service_->LoadInterstitial();
    fetchingInterstitial_ = true;
}

rt::Routine AdManager::ReloadInterstitialAfter(float seconds) {
    co_await rt::WaitSecondsRealtime{seconds};
    fetchingInterstitial_ = false;  // the failed load is over
    LoadInterstitial();
}

void AdManager::OnInterstitialLoadFailed(const rt::AdError& error) {
    LogFailure("(ADS) Interstitial failed to load", error);
    // fetchingInterstitial_ stays up here, so no other load can start until
    // ReloadInterstitialAfter() has waited and lowered it.
    reloadInterstitialPlease_ = kReloadAfterFailedLoadSeconds;
}

void AdManager::OnInterstitialFailedToShow(const rt::AdError& error) {
    LogFailure("(ADS) Interstitial failed to show", error);
    // The caller goes on as if it had closed, rather than waiting for a close that never comes.
    callInterstitialCallbackPlease_ = true;
    reloadInterstitialPlease_ = 0;
}

void AdManager::OnInterstitialClosed() {
    rt::Log::Info("(ADS) Interstitial closed");
    StampAdTime();
    callInterstitialCallbackPlease_ = true;
    reloadInterstitialPlease_ = 0;
}

// ---- rewarded videos -------------------------------------------------------

void AdManager::ShowRewardedVideo(RewardedVideoCallback callback, std::function<void()> onFailedToShow) {
    if (!loaded_) {
        if (callback) callback(false);
        return;
    }
    if (!hasRV_ && callback) {
        callback(false);
        return;
    }
    // A request still in its grace second ends now, so that it too gets its one answer.
    StopRoutine(didNotComplete_);
    FinishRewardedVideo(false);
    // The video is used up by this request; an availability event or the poll must confirm the
    // next one.
    hasRV_ = false;
    rvClosed_ = VideoClose::None;
    rvRewarded_ = false;
    rewardedVideoCallback_ = std::move(callback);
    rewardedVideoFailedToShowCallback_ = std::move(onFailedToShow);
    service_->ShowRewardedVideo();
}

void AdManager::OnRewardedVideoFailedToShow(const rt::AdError& error) {
    LogFailure("(ADS) Rewarded video failed to show", error);
    // Dropped before the failure is reported, so that a close arriving later finds no callback to
    // answer a second time.
    rewardedVideoCallback_ = nullptr;
    RunOnce(rewardedVideoFailedToShowCallback_);
}

void AdManager::OnRewardedVideoAvailabilityChanged(bool available) {
    changeRVStatusPlease_ = available;
    // The service's own answer now, which may differ from the event's.
    hasRV_ = service_->IsRewardedVideoAvailable();
}

// Called on each Update and does nothing until a close is noted. A reward that came before the
// close waits in rvRewarded_. A close without one starts the grace routine once; in
// AwaitingLateReward the later calls only look for the reward, which stops the routine and answers
// true.
void AdManager::SettleClosedVideo() {
    if (rvClosed_ == VideoClose::None) return;
    if (rvRewarded_) {
        StopRoutine(didNotComplete_);
        rvRewarded_ = false;
        // The state is cleared before the callback runs, since the callback may request the next
        // video and these fields then belong to that request.
        rvClosed_ = VideoClose::None;
        FinishRewardedVideo(true);
    } else if (rvClosed_ == VideoClose::JustClosed) {
        rvClosed_ = VideoClose::AwaitingLateReward;
        didNotComplete_ = StartRoutine(DidNotCompleteAfterGrace());
    }
}

rt::Routine AdManager::DidNotCompleteAfterGrace() {
    co_await rt::WaitSecondsRealtime{kLateRewardGraceSeconds};
    rvClosed_ = VideoClose::None;
    FinishRewardedVideo(false);
}

void AdManager::FinishRewardedVideo(bool complete) {
    // Only one of the two callbacks may answer a request, so the other is dropped first. With no
    // request pending, both are empty and the call does nothing.
    rewardedVideoFailedToShowCallback_ = nullptr;
    RunOnce(rewardedVideoCallback_, complete);
}

// ---- frame and app ---------------------------------------------------------

void AdManager::Update() {
    if (!loaded_) return;
    PollAvailability(GetWorld().Time().UnscaledDeltaTime());
    // An empty optional means no request, while 0 means reload now, so the test is for a value and
    // not for a delay above zero. Several requests within one frame leave only the last.
    if (reloadInterstitialPlease_) {
        const float delay = *std::exchange(reloadInterstitialPlease_, std::nullopt);
        if (delay > 0) {
            StartRoutine(ReloadInterstitialAfter(delay));
        } else {
            LoadInterstitial();
        }
    }
    if (std::exchange(callInterstitialCallbackPlease_, false)) RunOnce(interstitialCallback_);
    if (changeRVStatusPlease_) onRewardedVideoStatus.Invoke(*std::exchange(changeRVStatusPlease_, std::nullopt));
    SettleClosedVideo();
}

void AdManager::PollAvailability(float realSeconds) {
    checkTime_ += realSeconds;
    // Polls on the first frame past 15 s and starts again from 0, dropping the excess. This
    // refreshes hasRV_ only; onRewardedVideoStatus is raised for the service's events, not for the
    // poll.
    if (checkTime_ <= kAvailabilityPollSeconds) return;
    hasRV_ = service_->IsRewardedVideoAvailable();
    checkTime_ = 0;
}

void AdManager::OnApplicationPause(bool paused) {
    if (loaded_) service_->OnApplicationPause(paused);
}

void AdManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    // From here on Update does nothing and requests are answered at once, without touching the
    // service.
    loaded_ = false;
}
