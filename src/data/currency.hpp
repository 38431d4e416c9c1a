#pragma once
// The ruby balance on screen. It shows its own copy of the balance, which a
// screen may let lag behind the real one in the profile store (rubies still
// on their way to the icon) and then count up; Sync puts it level again.
// Rubies flying to the counter are held back: the counter shows the real
// balance less what is still in the air, so it climbs as the icons land and
// ends on the real balance whatever else changes it meanwhile.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/signal.hpp"

class BaseUserDataManager;

namespace rt {
class Text;
}  // namespace rt

class Currency : public Quorvane::BaseBehaviour {
public:
    // Set up on the screen.
    rt::Ref<rt::Text> valueText;
    /// The icon rubies fly into.
    rt::Ref<rt::Object> rubyIconTransform;

    /// Raised after this display changed the real balance.
    rt::Signal<> OnCurrencyUpdate;

    double VisibleCurrency() const { return visibleCurrency_; }
    /// Shows `value` at once.
    void SetVisibleCurrency(double value);
    /// Shows the profile store's balance.
    void Sync();
    /// The label shows the shown balance as a plain decimal number.
    void UpdateUI();
    /// Adds to the shown balance only; the real one stays.
    void IncreaseVisibleCurrency(int amount);
    /// Sets the real balance (stored) and shows it.
    void SetValuePermanent(int value);

    /// Rubies already in the real balance that start flying to this counter.
    void HoldBack(double rubies);
    /// Flying rubies that reached the counter (never more than are held back).
    void Land(double rubies);
    double InFlight() const { return inFlight_; }

    void Start() override;

private:
    static BaseUserDataManager* Profile();

    double visibleCurrency_ = 0;
    double inFlight_ = 0;
};
