/*
 * Writes each change of the desktop ads as a log line and keeps no state, so the calls may come in
 * any order.
 */
#include "platform/services/desktop/desktop_ad_presenter.hpp"

#include <fmt/format.h>

#include "platform/system/log.hpp"

namespace rt {

void LoggingAdPresenter::InterstitialShown() { Log::Info("(DESKTOP ADS) Interstitial on screen"); }

void LoggingAdPresenter::InterstitialClosed() { Log::Info("(DESKTOP ADS) Interstitial gone"); }

void LoggingAdPresenter::VideoStarted(float seconds) {
    // The g format drops trailing zeros, so a length of 5.0 reads as "5 s".
    Log::Info(fmt::format("(DESKTOP ADS) Rewarded video playing for {:g} s", seconds));
}

void LoggingAdPresenter::VideoSecondsLeft(int seconds) {
    Log::Info(fmt::format("(DESKTOP ADS) Rewarded video: {} s left", seconds));
}

void LoggingAdPresenter::VideoClosed(bool watchedToEnd) {
    Log::Info(watchedToEnd ? "(DESKTOP ADS) Rewarded video watched to the end"
                           : "(DESKTOP ADS) Rewarded video closed early");
}

}  // namespace rt
