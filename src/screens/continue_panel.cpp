#include "screens/continue_panel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/button.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"
#include "screens/code_ui.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr int kSortingOrder = 40;
constexpr rt::Color kBackdrop{0, 0, 0, 0.7f};
constexpr rt::Color kVideoButton{0.95f, 0.6f, 0.1f, 1};
constexpr rt::Color kNoThanksButton{0.35f, 0.35f, 0.4f, 1};

bool VideoReady() {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->HasRewardedVideo();
}

int HalfSecondsIn(float seconds) { return static_cast<int>(std::floor(seconds * 2)); }

}  // namespace

void ContinuePanel::Show() {
    GetObject().SetActive(true);
    code_ui::SetShown(code_ui::GroupOf(GetObject()), true);
    willContinue_ = false;
    isAdInProgress_ = false;
    isCountdownEnded_ = false;
    ShowSecondsLeft(ContinueTime);
    ShowNoThanks(false);
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

void ContinuePanel::ContinueButtonPressed() {
    if (isAdInProgress_ || isCountdownEnded_ || !VideoReady()) return;
    isAdInProgress_ = true;
    Analytics::SendDesignEvent(analytics_events::kReliveAdClick);
    const rt::Ref<ContinuePanel> self(this);
    AdManager::Instance()->ShowRewardedVideo(
        [self](bool complete) {
            if (ContinuePanel* panel = self.Get()) panel->AdFinished(complete);
        },
        [self] {
            if (ContinuePanel* panel = self.Get()) panel->AdFinished(false);
        });
}

void ContinuePanel::NoThanksButtonPressed() {
    if (!isAdInProgress_) isCountdownEnded_ = true;
}

// A video closed early or failing to show gives the player back the seconds
// that were left: only a watched one ends the offer.
void ContinuePanel::AdFinished(bool complete) {
    isAdInProgress_ = false;
    if (!complete) return;
    willContinue_ = true;
    isCountdownEnded_ = true;
    SoundManager::PlaySound(AudioTypes::HappySuccess);
    Analytics::SendDesignEvent(analytics_events::kReliveAdEnd);
}

void ContinuePanel::Update() {
    if (showAdButton) showAdButton->SetInteractable(!isAdInProgress_ && VideoReady());
}

// Real seconds, since the race behind stands at time scale 0; a video playing
// holds the clock. The clock ticks on each whole second and tocks on each
// half second in between, until it runs out.
rt::Routine ContinuePanel::Countdown() {
    float timer = 0;
    while (timer < ContinueTime && !isCountdownEnded_) {
        co_await rt::NextFrame{};
        if (isAdInProgress_) continue;
        const int halvesBefore = HalfSecondsIn(timer);
        timer += GetWorld().Time().UnscaledDeltaTime();
        ShowSecondsLeft(ContinueTime - timer);
        if (timer >= NoThanksRevealTime - 0.5f) ShowNoThanks(true);
        if (HalfSecondsIn(timer) > halvesBefore && timer < ContinueTime) {
            SoundManager::PlaySound(HalfSecondsIn(timer) % 2 == 0 ? AudioTypes::Tick : AudioTypes::Tock);
        }
    }
    ShowNoThanks(false);
    code_ui::SetShown(code_ui::GroupOf(GetObject()), false);
    GetObject().SetActive(false);
    GetWorld().Time().SetTimeScale(1);
    if (willContinue_) {
        OnContinue.Invoke();
    } else {
        Analytics::SendDesignEvent(analytics_events::kReliveSkip);
        OnDecline.Invoke();
    }
}

void ContinuePanel::ShowSecondsLeft(float secondsLeft) {
    if (!countDownText) return;
    countDownText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)))));
}

void ContinuePanel::ShowNoThanks(bool shown) {
    if (!noThanksButton) return;
    noThanksButton->GetObject().SetActive(shown);
    noThanksButton->SetInteractable(shown);
}

ContinuePanel& BuildContinuePanel(rt::World& world) {
    rt::Object& root = code_ui::Overlay(world, "ContinuePanel", kSortingOrder);
    code_ui::Backdrop(root, kBackdrop);
    auto& panel = root.AddComponent<ContinuePanel>();
    code_ui::Label(root, "Title", {0, 520}, {900, 120}, 80).SetText("Continue?");
    panel.countDownText = &code_ui::Label(root, "CountDown", {0, 200}, {600, 300}, 220);
    panel.showAdButton =
        &code_ui::CaptionedButton(root, "WatchVideo", "Watch video", {0, -200}, {560, 150}, kVideoButton);
    panel.noThanksButton =
        &code_ui::CaptionedButton(root, "NoThanks", "No thanks", {0, -420}, {420, 110}, kNoThanksButton);
    panel.showAdButton->onClick.Add(panel, [&panel] { panel.ContinueButtonPressed(); });
    panel.noThanksButton->onClick.Add(panel, [&panel] { panel.NoThanksButtonPressed(); });
    code_ui::SetShown(code_ui::GroupOf(root), false);
    root.SetActive(false);
    return panel;
}
