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
    vibration.Play(HapticFeedback::Success);
    vibration.Play(HapticFeedback::HeavyImpact);
    vibration.Vibrate(35ms);
    EXPECT_EQ(log.Lines(), (Lines{"(HAPTIC) Success", "(HAPTIC) HeavyImpact", "(HAPTIC) Vibrate 35 ms"}));
}

}  // namespace
}  // namespace rt
