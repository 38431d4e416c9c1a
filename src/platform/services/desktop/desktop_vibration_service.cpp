#include "platform/services/desktop/desktop_vibration_service.hpp"

#include <fmt/format.h>

#include "platform/system/log.hpp"

namespace rt {
namespace {

const char* Name(HapticFeedback feedback) {
    switch (feedback) {
        case HapticFeedback::Selection: return "Selection";
        case HapticFeedback::Success: return "Success";
        case HapticFeedback::Warning: return "Warning";
        case HapticFeedback::Failure: return "Failure";
        case HapticFeedback::LightImpact: return "LightImpact";
        case HapticFeedback::MediumImpact: return "MediumImpact";
        case HapticFeedback::HeavyImpact: return "HeavyImpact";
    }
    return "Unknown";
}

}  // namespace

void DesktopVibrationService::Play(HapticFeedback feedback) { Log::Info(fmt::format("(HAPTIC) {}", Name(feedback))); }

void DesktopVibrationService::Vibrate(std::chrono::milliseconds duration) {
    Log::Info(fmt::format("(HAPTIC) Vibrate {} ms", duration.count()));
}

}  // namespace rt
