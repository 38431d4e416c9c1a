#pragma once
// The ruby balance on screen. It shows its own copy of the balance, which a
// screen may let lag behind the real one in the profile store (rubies still
// on their way to the icon) and then count up; Sync puts it level again.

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

    void Start() override;

private:
    static BaseUserDataManager* Profile();

    double visibleCurrency_ = 0;
};
