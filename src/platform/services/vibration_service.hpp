#pragma once
// The device's vibration motor as the game sees it: a few named kinds of
// feedback, each with the motor pattern that plays it, or a plain buzz of a
// given length. Whether the player allows it is the game's business.

#include <chrono>
#include <vector>

namespace rt {

enum class HapticFeedback { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// Alternating off and on periods, starting with an off period, and the
/// motor's strength for each (1..255 while on, 0 while off).
struct VibrationPattern {
    std::vector<std::chrono::milliseconds> timings;
    std::vector<int> amplitudes;
    bool operator==(const VibrationPattern&) const = default;
};

class VibrationService {
public:
    virtual ~VibrationService() = default;

    /// A device with a haptic engine plays the kind; a plain motor plays the pattern.
    virtual void Play(HapticFeedback feedback, const VibrationPattern& pattern) = 0;
    virtual void Vibrate(std::chrono::milliseconds duration) = 0;
};

}  // namespace rt
