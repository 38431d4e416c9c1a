#pragma once
// One day's tile of the daily calendar: the day, its rubies (or, on day five
// while cars remain, the car it gives) and its state: waiting (plain),
// ready (gold, breathing) or claimed (green, ticked, faded).

#include <optional>

#include "foundation/base_behaviour.hpp"
#include "platform/core/math.hpp"
#include "progression/daily_calendar.hpp"

namespace rt {
class CanvasGroup;
class Image;
class Object;
class Text;
}  // namespace rt

class DailyRewardButton : public Quorvane::BaseBehaviour {
public:
    static constexpr float kReadyPulse = 0.05f;
    static constexpr float kReadyPulsePerSecond = 1.5f;

    // Parts of the tile's own tree.
    rt::Image* background = nullptr;
    rt::Text* amountText = nullptr;
    /// "Day 3".
    rt::Text* rewardDay = nullptr;
    /// The ruby view.
    rt::Object* amountGroup = nullptr;
    /// The car view; only day five has one.
    rt::Object* carGroup = nullptr;
    rt::Image* carImage = nullptr;
    rt::Image* carShadow = nullptr;
    rt::Object* claimedTick = nullptr;
    /// Faded once the day is claimed.
    rt::CanvasGroup* content = nullptr;
    /// Where the day's rubies start their flight.
    rt::Object* rubyIcon = nullptr;

    /// Shows `amount` rubies, or the car `carId` when the tile has a car view
    /// and a car is due, in the look of `state`.
    void Initialize(int amount, DailyRewardState state, std::optional<int> carId);
    DailyRewardState State() const { return state_; }
    /// The tile shows its car rather than rubies.
    bool ShowsCar() const { return showsCar_; }
    /// The ruby icon, in world space (the start of the day's ruby flight).
    rt::Vec3 RubyPos() const;

    void Update() override;

private:
    void ShowState();

    DailyRewardState state_ = DailyRewardState::Waiting;
    bool showsCar_ = false;
};
