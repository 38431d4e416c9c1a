#pragma once
// What a person sees of the desktop ads. An on-screen overlay implements this
// and closes a video early through DesktopAdService::CloseRewardedVideo();
// until one is installed, the countdown goes to the log.

namespace rt {

class DesktopAdPresenter {
public:
    virtual ~DesktopAdPresenter() = default;

    virtual void InterstitialShown() = 0;
    virtual void InterstitialClosed() = 0;
    /// A rewarded video starts; it plays for `seconds` unless closed early.
    virtual void VideoStarted(float seconds) = 0;
    /// Whenever the whole seconds left change, from the full length down to 1.
    virtual void VideoSecondsLeft(int seconds) = 0;
    virtual void VideoClosed(bool watchedToEnd) = 0;
};

/// The presenter of a game without a window: one log line per change.
class LoggingAdPresenter final : public DesktopAdPresenter {
public:
    void InterstitialShown() override;
    void InterstitialClosed() override;
    void VideoStarted(float seconds) override;
    void VideoSecondsLeft(int seconds) override;
    void VideoClosed(bool watchedToEnd) override;
};

}  // namespace rt
