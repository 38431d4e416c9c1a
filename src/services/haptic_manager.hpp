#pragma once
// The game's vibration facade: the switch the player turns off in the
// settings screen, the kinds of feedback with the motor pattern of each, and
// the request that hands one to the device's vibration service.
//
// The game reports no haptic support of its own (HapticsSupported() is
// false): what a request does is the service's business, and the desktop
// stand-in only logs it.
//
// The switch lives in the settings store under "HapticFeedbackDisabled",
// which, despite its name, holds 1 while vibration is on and 0 once the
// player turned it off. It is read at every request, so it is kept across
// starts; a stored value other than 0 or 1 reads as on.

#include <cstdint>
#include <string_view>

#include "platform/services/vibration_service.hpp"

namespace Quorvane::Haptic {

enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5,
                         HeavyImpact = 6, None = 7 };

class HapticManager {
public:
    static constexpr std::string_view HAPTIC_FEEDBACK_DISABLED_KEY = "HapticFeedbackDisabled";

    // Motor lengths in milliseconds and strengths on the 1..255 scale.
    static constexpr std::int64_t LightDuration = 20;
    static constexpr std::int64_t MediumDuration = 35;
    static constexpr std::int64_t HeavyDuration = 50;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 100;
    static constexpr int HeavyAmplitude = 200;

    /// The service requests go to from now on; nullptr: none (requests are dropped).
    static void SetService(rt::VibrationService* service) { service_ = service; }

    static bool IsDisabled();
    /// Stores the switch at once (1 = on, 0 = off).
    static void SetIsDisabled(bool disabled);

    /// Asks for feedback of that kind, unless the player turned vibration off.
    /// `defaultToRegularVibrate` asks for a plain buzz in its place, which the
    /// game never does: such a request is dropped.
    static void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);
    /// A plain buzz of the medium length, unless the player turned vibration off.
    static void Vibrate();

    static bool HapticsSupported() { return false; }

    /// The motor pattern of a kind: off and on periods, starting with off.
    static rt::VibrationPattern PatternOf(HapticTypes type);

private:
    static inline rt::VibrationService* service_ = nullptr;
};

}  // namespace Quorvane::Haptic
