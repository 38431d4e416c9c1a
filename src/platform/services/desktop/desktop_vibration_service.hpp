#pragma once
// A desktop has no vibration motor: each request becomes a "(HAPTIC) " log
// line, the pattern written as off/on milliseconds with the strength of each
// on period, e.g. "(HAPTIC) Success: 0 off, 20 on at 40, 20 off, 50 on at 200".

#include "platform/services/vibration_service.hpp"

namespace rt {

class DesktopVibrationService final : public VibrationService {
public:
    void Play(HapticFeedback feedback, const VibrationPattern& pattern) override;
    void Vibrate(std::chrono::milliseconds duration) override;
};

}  // namespace rt
