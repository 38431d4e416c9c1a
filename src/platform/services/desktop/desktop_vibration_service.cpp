/*
 * Writes vibration requests to the log as text, with Name giving the kind of feedback and
 * Described spelling out the pattern behind it.
 */
#include "platform/services/desktop/desktop_vibration_service.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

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
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

// Position decides the kind of period: even indexes are off, odd ones on. Timings {0, 30} with
// amplitudes {0, 90} give "0 off, 30 on at 90". An amplitude list shorter than the timings reads
// as 0 for the rest, and an empty pattern gives empty text.
std::string Described(const VibrationPattern& pattern) {
    std::vector<std::string> periods;
    for (std::size_t i = 0; i < pattern.timings.size(); ++i) {
        const bool on = i % 2 == 1;
        const int amplitude = i < pattern.amplitudes.size() ? pattern.amplitudes[i] : 0;
        periods.push_back(on ? fmt::format("{} on at {}", pattern.timings[i].count(), amplitude)
                             : fmt::format("{} off", pattern.timings[i].count()));
    }
    return fmt::format("{}", fmt::join(periods, ", "));
}

}  // namespace

void DesktopVibrationService::Play(HapticFeedback feedback, const VibrationPattern& pattern) {
    Log::Info(fmt::format("(HAPTIC) {}: {}", Name(feedback), Described(pattern)));
}

void DesktopVibrationService::Vibrate(std::chrono::milliseconds duration) {
    Log::Info(fmt::format("(HAPTIC) Vibrate {} ms", duration.count()));
}

}  // namespace rt
