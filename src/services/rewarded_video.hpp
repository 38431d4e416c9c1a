#pragma once
// A screen's rewarded video: whether one can be shown, and a request whose
// answer reaches the screen only while it lives. A screen destroyed while its
// video plays hears nothing, so it can grant nothing.

#include <utility>

#include "platform/core/ref.hpp"
#include "services/ad_manager.hpp"

inline bool RewardedVideoReady() {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->HasRewardedVideo();
}

/// Exactly one of watched(alive screen, true or false) or failedToShow(alive
/// screen) follows, while the screen lives; without an ad manager the failure at once.
template <class Screen, class Watched, class Failed>
void ShowRewardedVideoWhileAlive(Screen& screen, Watched watched, Failed failedToShow) {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        failedToShow(screen);
        return;
    }
    const rt::Ref<Screen> self(&screen);
    ads->ShowRewardedVideo(
        [self, watched = std::move(watched)](bool complete) {
            if (Screen* alive = self.Get()) watched(*alive, complete);
        },
        [self, failedToShow = std::move(failedToShow)] {
            if (Screen* alive = self.Get()) failedToShow(*alive);
        });
}

/// Exactly one of screen.onWatched(true or false) or screen.onFailedToShow() follows, while the screen lives.
template <class Screen>
void ShowRewardedVideoTo(Screen& screen, void (Screen::*onWatched)(bool), void (Screen::*onFailedToShow)()) {
    ShowRewardedVideoWhileAlive(
        screen, [onWatched](Screen& alive, bool complete) { (alive.*onWatched)(complete); },
        [onFailedToShow](Screen& alive) { (alive.*onFailedToShow)(); });
}
