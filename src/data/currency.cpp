#include "data/currency.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "data/base_user_data_manager.hpp"
#include "platform/system/log.hpp"
#include "platform/ui/text.hpp"

namespace {

// The shortest digits that read back as the same number, never in E notation:
// "250", "12.5", "100000000000000000000".
std::string PlainDecimal(double value) {
    std::array<char, 400> digits{};  // room for the longest double written out in full
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return {digits.data(), written.ptr};
}

}  // namespace

BaseUserDataManager* Currency::Profile() {
    BaseUserDataManager* profile = BaseUserDataManager::Instance();
    if (!profile) rt::Log::Error("Currency: there is no profile store in the scene to hold the ruby balance");
    return profile;
}

void Currency::Start() {
    BaseUserDataManager* profile = Profile();
    if (!profile) return;
    // Every change of the real balance shows, whoever makes it (a claim, a skip, a pickup).
    profile->OnCurrencyUpdate.Add(*this, [this](double) { Sync(); });
    Sync();
}

void Currency::SetVisibleCurrency(double value) {
    visibleCurrency_ = value;
    UpdateUI();
}

void Currency::Sync() {
    if (const BaseUserDataManager* profile = Profile()) SetVisibleCurrency(std::max(profile->Currency() - inFlight_, 0.0));
}

void Currency::UpdateUI() {
    if (!valueText) {
        rt::Log::Error("Currency: no valueText label to show the ruby balance on");
        return;
    }
    valueText->SetText(PlainDecimal(visibleCurrency_));
}

void Currency::IncreaseVisibleCurrency(int amount) { SetVisibleCurrency(visibleCurrency_ + amount); }

void Currency::HoldBack(double rubies) {
    inFlight_ += std::max(rubies, 0.0);
    Sync();
}

void Currency::Land(double rubies) {
    inFlight_ -= std::clamp(rubies, 0.0, inFlight_);
    Sync();
}

void Currency::SetValuePermanent(int value) {
    BaseUserDataManager* profile = Profile();
    if (!profile) return;
    profile->SetCurrency(value);
    Sync();
    OnCurrencyUpdate.Invoke();
}
