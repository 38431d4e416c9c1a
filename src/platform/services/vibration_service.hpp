#pragma once
// The device's vibration motor as the game sees it: a few named kinds of
// feedback, or a plain buzz of a given length. Whether the player allows it
// is the game's business.

#include <chrono>

namespace rt {

enum class HapticFeedback { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class VibrationService {
public:
    virtual ~VibrationService() = default;

    virtual void Play(HapticFeedback feedback) = 0;
    virtual void Vibrate(std::chrono::milliseconds duration) = 0;
};

}  // namespace rt
