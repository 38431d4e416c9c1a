#pragma once
// A screen's reward for watching a rewarded video. Its button is usable only
// while a video is ready and none of this screen's is playing, and the
// screen hears the video's outcome only while the offer it asked for is still
// up: a video whose screen has closed meanwhile (its reward taken another
// way, or the screen gone) grants nothing.

#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "services/ad_manager.hpp"
#include "services/rewarded_video.hpp"

class VideoOffer {
public:
    /// A video is ready, and none asked for by this offer is playing.
    bool Ready() const {
        return !playing_ && RewardedVideoReady();
    }

    void RefreshButton(rt::Button* button) const {
        if (button) button->SetInteractable(Ready());
    }

    /// The screen shows a new offer or closes: a video still playing answers nobody.
    void Withdraw() {
        ++offer_;
        playing_ = false;
    }

    /// Shows a video for the offer up now; the panel's `watched` or `failed`
    /// runs once it is over, unless the offer was withdrawn meanwhile.
    template <class Panel>
    void Request(Panel& panel, VideoOffer Panel::*offer, void (Panel::*watched)(bool), void (Panel::*failed)()) {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        playing_ = true;
        const rt::Ref<Panel> ref(&panel);
        const int asked = offer_;
        const auto stillUp = [ref, offer, asked]() -> Panel* {
            Panel* open = ref.Get();
            return open && (open->*offer).Answered(asked) ? open : nullptr;
        };
        ads->ShowRewardedVideo(
            [stillUp, watched](bool complete) {
                if (Panel* open = stillUp()) (open->*watched)(complete);
            },
            [stillUp, failed] {
                if (Panel* open = stillUp()) (open->*failed)();
            });
    }

private:
    /// The video asked for by `asked` is over; true when that offer is still up.
    bool Answered(int asked) {
        if (asked != offer_) return false;
        playing_ = false;
        return true;
    }

    int offer_ = 0;
    bool playing_ = false;
};
