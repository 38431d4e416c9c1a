// Vibration on a desktop: one log line per request.
#include "platform/services/desktop/desktop_vibration_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/captured_log.hpp"

namespace rt {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

TEST(DesktopVibrationServiceTest, LogsEachRequest) {
    testing::CapturedLog log;
    DesktopVibrationService vibration;
    // Durations and strengths pair up by position: 20 ms goes with 40 and 50 ms with 200.
    vibration.Play(HapticFeedback::Success, {{0ms, 20ms, 20ms, 50ms}, {0, 40, 0, 200}});
    // The second strength is missing and prints as 0, yet the phase is still "on": position
    // decides, starting with off, not the strength.
    vibration.Play(HapticFeedback::HeavyImpact, {{0ms, 50ms}, {0}});
    vibration.Vibrate(35ms);
    EXPECT_EQ(log.Lines(), (Lines{"(HAPTIC) Success: 0 off, 20 on at 40, 20 off, 50 on at 200",
                                  "(HAPTIC) HeavyImpact: 0 off, 50 on at 0", "(HAPTIC) Vibrate 35 ms"}));
}

}  // namespace
}  // namespace rt
