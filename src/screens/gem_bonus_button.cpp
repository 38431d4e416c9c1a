/*
 * Offers a ruby bonus in exchange for a watched video and pays it once per offer. Offer resets the
 * state, shows the button and starts the shaking; OnClick requests a video through offer_, and
 * OnVideoWatched pays and starts the shrink, which ends by hiding the object. The paid_ flag
 * guards both the tap and the payment.
 */
#include "screens/gem_bonus_button.hpp"

#include <string>

#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/game_settings.hpp"
#include "screens/ruby_flights.hpp"
#include "services/sound_manager.hpp"

int GemBonusButton::Bonus() { return GameSettings::Current().BonusRubyButtonIncrease; }

void GemBonusButton::OnEnable() {
    // The text is written once and then kept. If it is not set yet, the flag stays false and the
    // next enable tries again.
    if (amountShown_ || !bonusAmountText) return;
    amountShown_ = true;
    bonusAmountText->SetText("+" + std::to_string(Bonus()));
}

void GemBonusButton::Offer() {
    // Drops a request left from an earlier offer before paid_ is cleared, so an old video cannot
    // pay for the new one.
    offer_.Withdraw();
    paid_ = false;
    rt::Object& self = GetObject();
    // Scaled to nothing before it is activated, so it does not flash at full size; the rotation is
    // reset in case a shake was cut short.
    self.SetLocalScale(rt::Vec3::Zero());
    self.SetLocalRotation(0);
    self.SetActive(true);
    RubyBonusScaleIn();
    StartRoutine(ShakeNowAndThen());
}

void GemBonusButton::RubyBonusScaleOut() {
    rt::Tweens::Of(GetWorld()).ScaleTo(GetObject(), rt::Vec3::Zero(), kScaleSeconds,
                                       {.name = "RubyBonusScale",
                                        .ease = rt::Ease::EaseInBack,
                                        .ignoreTimeScale = true,
                                        .onComplete = [self = rt::Ref<GemBonusButton>(this)] {
                                            if (self) self->GetObject().SetActive(false);
                                        }});
}

void GemBonusButton::RubyBonusScaleIn() {
    rt::Tweens::Of(GetWorld()).ScaleTo(GetObject(), rt::Vec3::One(), kScaleSeconds,
                                       {.name = "RubyBonusScale", .ease = rt::Ease::EaseOutBack, .ignoreTimeScale = true});
}

void GemBonusButton::Shake() {
    if (!GetObject().ActiveInHierarchy()) return;
    rt::Tweens::Of(GetWorld()).ShakeRotation(GetObject(), kShakeDegrees, kShakeSeconds,
                                             {.name = "RubyBonusShake", .ease = rt::Ease::Linear, .ignoreTimeScale = true});
}

rt::Routine GemBonusButton::ShakeNowAndThen() {
    for (;;) {
        // The wait comes first, so the first shake falls 2 seconds after the offer.
        co_await rt::WaitSecondsRealtime{kShakeEverySeconds};
        Shake();
    }
}

void GemBonusButton::OnClick() {
    if (paid_ || !offer_.Ready()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    offer_.Request(*this, &GemBonusButton::offer_, &GemBonusButton::OnVideoWatched, &GemBonusButton::OnVideoFailed);
}

void GemBonusButton::OnVideoWatched(bool complete) {
    // An unfinished video leaves paid_ false, so the player can ask for another.
    if (!complete || paid_) return;
    paid_ = true;  // a tap while it shrinks away asks for nothing more
    FlyRubies(Bonus(), GetObject());
    RubyBonusScaleOut();
}

void GemBonusButton::Update() {
    // Polled because the offer's readiness can change while the button is showing.
    if (button) button->SetInteractable(!paid_ && offer_.Ready());
}

void GemBonusButton::OnDisable() { offer_.Withdraw(); }
