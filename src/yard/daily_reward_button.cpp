/*
 * Shows one daily reward as an amount or a car, with its look set by the reward's state.
 * Initialize fills in the content and stores the state, ShowState paints it, and Update reads the
 * same state each frame to pulse a Ready reward.
 */
#include "yard/daily_reward_button.hpp"

#include <cmath>
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"

namespace {

constexpr rt::Color kWaitingColor{0.36f, 0.42f, 0.53f};
constexpr rt::Color kReadyColor{1.0f, 0.62f, 0.1f};
constexpr rt::Color kClaimedColor{0.18f, 0.66f, 0.31f};
constexpr float kClaimedAlpha = 0.55f;

}  // namespace

void DailyRewardButton::Initialize(int amount, DailyRewardState state, std::optional<int> carId) {
    if (amountText) amountText->SetText("+" + std::to_string(amount));
    state_ = state;
    // A car is shown only if the layout has a car group; without one the amount appears even when
    // a car id is given.
    showsCar_ = carGroup && carId;
    if (showsCar_) {
        const rt::SpriteRef car = LoadCarImage(*carId);
        if (carImage) carImage->SetSprite(car);
        if (carShadow) carShadow->SetSprite(car);
    }
    if (amountGroup) amountGroup->SetActive(!showsCar_);
    if (carGroup) carGroup->SetActive(showsCar_);
    ShowState();
}

void DailyRewardButton::ShowState() {
    const bool claimed = state_ == DailyRewardState::Claimed;
    if (background) {
        background->SetColor(claimed                                 ? kClaimedColor
                             : state_ == DailyRewardState::Ready ? kReadyColor
                                                                 : kWaitingColor);
    }
    if (claimedTick) claimedTick->SetActive(claimed);
    if (content) content->SetAlpha(claimed ? kClaimedAlpha : 1.0f);
}

// Without a ruby icon the button's own position stands in, so the caller still gets a point to
// use.
rt::Vec3 DailyRewardButton::RubyPos() const { return rubyIcon ? rubyIcon->Position() : GetObject().Position(); }

// The day to claim breathes, so the eye finds it.
void DailyRewardButton::Update() {
    if (state_ != DailyRewardState::Ready || !content) return;
    // Unscaled time keeps the pulse going while game time is slowed or stopped.
    const auto now = static_cast<float>(GetWorld().Time().UnscaledTime());
    // 6.2831853 is a full turn in radians, so kReadyPulsePerSecond counts whole pulses per second,
    // and the scale swings between 1 - kReadyPulse and 1 + kReadyPulse.
    const float scale = 1 + kReadyPulse * std::sin(now * kReadyPulsePerSecond * 6.2831853f);
    content->GetObject().SetLocalScale({scale, scale, 1});
}
