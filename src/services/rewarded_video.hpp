#pragma once
// A screen's rewarded video: whether one can be shown, and a request whose
// answer reaches the screen only while it lives. A screen destroyed while its
// video plays hears nothing, so it can grant nothing.

#include "platform/core/ref.hpp"
#include "services/ad_manager.hpp"

inline bool RewardedVideoReady() {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->HasRewardedVideo();
}

/// Exactly one of screen.onWatched(true or false) or screen.onFailedToShow() follows, while the screen lives.
template <class Screen>
void ShowRewardedVideoTo(Screen& screen, void (Screen::*onWatched)(bool), void (Screen::*onFailedToShow)()) {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        (screen.*onFailedToShow)();
        return;
    }
    const rt::Ref<Screen> self(&screen);
    ads->ShowRewardedVideo(
        [self, onWatched](bool complete) {
            if (Screen* alive = self.Get()) (alive->*onWatched)(complete);
        },
        [self, onFailedToShow] {
            if (Screen* alive = self.Get()) (alive->*onFailedToShow)();
        });
}
