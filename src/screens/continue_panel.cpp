/*
 * Runs a timed offer to go on with a race in return for watching a rewarded video. Show resets the
 * state and starts the Countdown routine, and that routine alone closes the offer: the buttons and
 * the video's answer merely set flags, which it reads once a frame. When time runs out or
 * isCountdownEnded_ is set, it restores the time scale, hides the panel and raises OnContinue or
 * OnDecline according to willContinue_. BuildContinuePanel wires the panel to its layout and
 * leaves it hidden until Show.
 */
#include "screens/continue_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "data/lan_text.hpp"
#include "foundation/anim_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "screens/code_ui.hpp"
#include "screens/layout_part.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/rewarded_video.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/continue_panel.json";

// Rounds to the nearest second instead of cutting off, so 2.98 reads "3", not "2".
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::lround(seconds))); }

}  // namespace

void ContinuePanel::Show() {
    GetObject().SetActive(true);
    if (bg) bg->SetActive(true);
    if (root) root->SetActive(true);
    code_ui::SetShown(code_ui::GroupOf(GetObject()), true);
    // The panel is used again for later offers, so whatever the last one left behind is cleared
    // before the new countdown starts.
    willContinue_ = false;
    isAdInProgress_ = false;
    isCountdownEnded_ = false;
    tick_ = false;
    if (countdownRing) countdownRing->SetFillAmount(1);
    if (countDownText) countDownText->SetText(WholeSeconds(ContinueTime));
    ShowNoThanks(false);
    // An earlier countdown still running would share these flags and raise a second event.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
    Quorvane::AnimHelper::PanelInAnim(kPanelInSeconds, GetObject());
}

void ContinuePanel::ContinueButtonPressed() {
    // Ignores a second press during a video, a press after the offer has ended, and one made when
    // no video is ready. Update disables the button only once a frame, so the check is needed here
    // too.
    if (isAdInProgress_ || isCountdownEnded_ || !RewardedVideoReady()) return;
    // Set before the video is asked for, so that an answer arriving at once can still clear it.
    isAdInProgress_ = true;
    Analytics::SendDesignEvent(analytics_events::kReliveAdClick);
    // The answer may come after the panel is gone; the reference then yields null and the answer
    // is dropped.
    const rt::Ref<ContinuePanel> self(this);
    AdManager::Instance()->ShowRewardedVideo(
        [self](bool complete) {
            if (ContinuePanel* panel = self.Get()) panel->OnVideoAnswer(complete);
        },
        [self] {
            if (ContinuePanel* panel = self.Get()) panel->OnVideoAnswer(false);
        });
}

void ContinuePanel::NoThanksButtonPressed() {
    // Only sets the flag; Countdown closes the panel on its next frame. A press during a video, or
    // after one was watched to the end, must not decline the offer.
    if (!isAdInProgress_ && !willContinue_) isCountdownEnded_ = true;
}

void ContinuePanel::AdFinished() {
    SoundManager::PlaySound(AudioTypes::HappySuccess);
    // Both flags are needed: one ends the countdown, the other makes it raise OnContinue instead
    // of OnDecline.
    willContinue_ = true;
    isCountdownEnded_ = true;
}

// A video closed early or failing to show gives the player back the seconds
// that were left: only a watched one ends the offer.
void ContinuePanel::OnVideoAnswer(bool complete) {
    isAdInProgress_ = false;
    if (!complete) return;
    AdFinished();
    Analytics::SendDesignEvent(analytics_events::kReliveAdEnd);
}

void ContinuePanel::ResetImages() {
    code_ui::SetShown(code_ui::GroupOf(GetObject()), false);
    GetObject().SetActive(false);
}

void ContinuePanel::Update() {
    // Asked every frame, because a video can become ready, or stop being ready, while the offer
    // stands.
    if (showAdButton) showAdButton->SetInteractable(!isAdInProgress_ && RewardedVideoReady());
}

// Real seconds, since the race behind stands at time scale 0; a video playing
// holds the clock, the beats and the ring.
rt::Routine ContinuePanel::Countdown() {
    float timer = 0;
    float beatTimer = 0;
    while (timer < ContinueTime && !isCountdownEnded_) {
        // Waiting comes first, so the frame in which Show ran is not counted as time used.
        co_await rt::NextFrame{};
        if (!isAdInProgress_) {
            const float seconds = GetWorld().Time().UnscaledDeltaTime();
            timer += seconds;
            beatTimer += seconds;
        }
        if (beatTimer >= kTickSeconds) {
            // Subtracting keeps the part of the frame beyond the beat, so the beats do not drift
            // away from `timer`. Setting it to zero would lose a little each time.
            beatTimer -= kTickSeconds;
            Beat(timer);
        }
        // The last frame usually overshoots ContinueTime, hence the floor at 0. With a
        // ContinueTime of 5, a timer of 4 leaves a fifth of the ring.
        if (countdownRing) countdownRing->SetFillAmount(std::max(0.0f, 1 - timer / ContinueTime));
        // The way out appears half a second before NoThanksRevealTime: for a value of 3, from 2.5
        // seconds on.
        if (timer >= NoThanksRevealTime - 0.5f) ShowNoThanks(true);
    }
    isCountdownEnded_ = false;
    ShowNoThanks(false);
    // Time runs again and the panel is hidden before either event, so listeners find the race
    // unfrozen and may call Show again.
    GetWorld().Time().SetTimeScale(1);
    ResetImages();
    // Only a watched video sets willContinue_; running out of time and pressing the button both
    // count as declining.
    if (willContinue_) {
        OnContinue.Invoke();
    } else {
        Analytics::SendDesignEvent(analytics_events::kReliveSkip);
        OnDecline.Invoke();
    }
}

// Tocks on the half seconds, ticks on the whole ones; the seconds left are
// whole at a tick, give or take the frame that crossed it.
void ContinuePanel::Beat(float timer) {
    if (tick_) {
        SoundManager::PlaySound(AudioTypes::Tick);
        const float left = ContinueTime - timer;
        // At the last tick the rest rounds to 0 and the number is blanked rather than shown as
        // "0".
        CountDownScale(std::lround(left) > 0 ? WholeSeconds(left) : std::string());
    } else {
        SoundManager::PlaySound(AudioTypes::Tock);
    }
    tick_ = !tick_;
}

// The new number shows at the peak of the pop; real time, as the race is frozen.
void ContinuePanel::CountDownScale(std::string text) {
    if (!countDownText) return;
    rt::Object& number = countDownText->GetObject();
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // A pop still running would pull at the same scale and could set its older number late.
    tweens.StopAll(number);
    // The label can be destroyed before the tween ends, so the callback checks it again.
    const rt::Ref<rt::Text> label(countDownText);
    tweens.ScaleTo(number, rt::Vec3::One() * kPopScale, kPopHalfSeconds,
                   {.ignoreTimeScale = true, .onComplete = [label, text = std::move(text)] {
                        rt::Text* shown = label.Get();
                        if (!shown) return;
                        shown->SetText(text);
                        rt::Tweens& again = rt::Tweens::Of(shown->GetObject().GetWorld());
                        again.StopAll(shown->GetObject());
                        // The second half brings the number back to its normal size, from which
                        // the next pop starts.
                        again.ScaleTo(shown->GetObject(), rt::Vec3::One(), kPopHalfSeconds, {.ignoreTimeScale = true});
                    }});
}

void ContinuePanel::ShowNoThanks(bool shown) {
    // Without this button the offer can still end by the clock.
    if (!noThanksButton) return;
    noThanksButton->GetObject().SetActive(shown);
    noThanksButton->SetInteractable(shown);
}

ContinuePanel* BuildContinuePanel(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    // Callers must expect null when the layout cannot be loaded.
    if (!layout) return nullptr;
    rt::Object& object = world.Instantiate(layout);
    auto& panel = object.AddComponent<ContinuePanel>();
    // Parts are found by their path in the layout, so renaming one there means changing it here.
    // The methods above check each part before using it.
    panel.bg = layout_part::Object(object, "bg", kLayout);
    panel.root = layout_part::Object(object, "root", kLayout);
    panel.countdownRing = layout_part::Find<rt::Image>(object, "root/Ring", kLayout);
    panel.countDownText = layout_part::Find<rt::Text>(object, "root/CountDown", kLayout);
    panel.showAdButton = layout_part::Find<rt::Button>(object, "root/WatchVideo", kLayout);
    panel.noThanksButton = layout_part::Find<rt::Button>(object, "root/NoThanks", kLayout);
    if (panel.showAdButton) panel.showAdButton->onClick.Add(panel, [&panel] { panel.ContinueButtonPressed(); });
    if (panel.noThanksButton) panel.noThanksButton->onClick.Add(panel, [&panel] { panel.NoThanksButtonPressed(); });
    TranslateWhenTablesAreIn(object);
    panel.ResetImages();
    // The panel lives on an object of the world, so the caller does not own it.
    return &panel;
}
