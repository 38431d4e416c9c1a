#pragma once
// A desktop has no vibration motor: each request becomes a "(HAPTIC) " log line.

#include "platform/services/vibration_service.hpp"

namespace rt {

class DesktopVibrationService final : public VibrationService {
public:
    void Play(HapticFeedback feedback) override;
    void Vibrate(std::chrono::milliseconds duration) override;
};

}  // namespace rt
