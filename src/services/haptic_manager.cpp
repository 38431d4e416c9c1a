/*
 * Plays haptic feedback through an installed service unless the player's stored setting turns it
 * off. Haptic() sends the kind of feedback together with a matching vibration pattern, while
 * Vibrate() sends one plain buzz of medium length.
 */
#include "services/haptic_manager.hpp"

#include <chrono>
#include <optional>

#include "platform/system/settings_store.hpp"

namespace Quorvane::Haptic {
namespace {

using std::chrono::milliseconds;

// The stored number says whether haptics are on, the reverse of what the key's name suggests:
// disabling writes 0.
constexpr int kOn = 1;
constexpr int kOff = 0;

std::optional<rt::HapticFeedback> FeedbackOf(HapticTypes type) {
    if (type == HapticTypes::None) return std::nullopt;
    // Converted by number, so HapticTypes and rt::HapticFeedback must keep the same values. None
    // is taken out beforehand.
    return static_cast<rt::HapticFeedback>(type);
}

rt::VibrationPattern Buzz(std::int64_t duration, int amplitude) {
    return {{milliseconds(0), milliseconds(duration)}, {0, amplitude}};
}

}  // namespace

bool HapticManager::IsDisabled() {
    const rt::SettingsStore* store = rt::SettingsStore::Current();
    // Haptics count as enabled when there is no store or nothing was saved yet.
    return store && store->GetInt(HAPTIC_FEEDBACK_DISABLED_KEY, kOn) == kOff;
}

void HapticManager::SetIsDisabled(bool disabled) {
    if (rt::SettingsStore* store = rt::SettingsStore::Current()) {
        store->SetInt(HAPTIC_FEEDBACK_DISABLED_KEY, disabled ? kOff : kOn);
    }
}

void HapticManager::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    if (IsDisabled() || defaultToRegularVibrate || !service_) return;
    if (const std::optional<rt::HapticFeedback> feedback = FeedbackOf(type)) service_->Play(*feedback, PatternOf(type));
}

void HapticManager::Vibrate() {
    if (!IsDisabled() && service_) service_->Vibrate(milliseconds(MediumDuration));
}

// A pattern is two lists of equal length, durations and strengths, read in step. Even places are
// pauses of strength 0, the first of them 0 ms long. Success is thus a light buzz, a pause of
// LightDuration and a heavy buzz.
rt::VibrationPattern HapticManager::PatternOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Success:
            return {{milliseconds(0), milliseconds(LightDuration), milliseconds(LightDuration),
                     milliseconds(HeavyDuration)},
                    {0, LightAmplitude, 0, HeavyAmplitude}};
        case HapticTypes::Warning:
            return {{milliseconds(0), milliseconds(HeavyDuration), milliseconds(LightDuration),
                     milliseconds(MediumDuration)},
                    {0, HeavyAmplitude, 0, MediumAmplitude}};
        case HapticTypes::Failure:
            return {{milliseconds(0), milliseconds(MediumDuration), milliseconds(LightDuration),
                     milliseconds(MediumDuration), milliseconds(LightDuration), milliseconds(HeavyDuration),
                     milliseconds(LightDuration), milliseconds(LightDuration)},
                    {0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude}};
        case HapticTypes::Selection:
        case HapticTypes::LightImpact: return Buzz(LightDuration, LightAmplitude);
        case HapticTypes::MediumImpact: return Buzz(MediumDuration, MediumAmplitude);
        case HapticTypes::HeavyImpact: return Buzz(HeavyDuration, HeavyAmplitude);
        case HapticTypes::None: break;
    }
    // An empty pattern for None, which Haptic() has already filtered out through FeedbackOf().
    return {};
}

}  // namespace Quorvane::Haptic
