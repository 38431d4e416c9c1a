// The vibration switch and the requests it lets through to the device.
#include "services/haptic_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/fake_vibration_service.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

using namespace std::chrono_literals;
using Quorvane::Haptic::HapticManager;
using Quorvane::Haptic::HapticTypes;

// The manager's service is static, so the fixture sets its fake for each test and takes it away
// again before the fake is destroyed.
class HapticManagerTest : public ::testing::Test {
protected:
    HapticManagerTest() { HapticManager::SetService(&motor); }
    ~HapticManagerTest() override { HapticManager::SetService(nullptr); }

    // Looks the store up on each call, so that a test which has reopened it does not go on using a
    // reference to the earlier one.
    rt::SettingsStore& Store() { return *rt::SettingsStore::Current(); }

    rt::testing::ScopedSandbox sandbox{"haptics"};
    rt::testing::FakeVibrationService motor;
};

TEST_F(HapticManagerTest, TheSwitchIsStoredWithOneForOnAndZeroForOff) {
    EXPECT_FALSE(HapticManager::IsDisabled()) << "on for a new player";
    HapticManager::SetIsDisabled(true);
    // The stored number runs against the key's name: disabling writes 0 and enabling writes 1. The
    // fallback of -1 tells a missing key from either.
    EXPECT_EQ(Store().GetInt("HapticFeedbackDisabled", -1), 0);
    EXPECT_TRUE(HapticManager::IsDisabled());
    HapticManager::SetIsDisabled(false);
    EXPECT_EQ(Store().GetInt("HapticFeedbackDisabled", -1), 1);
    EXPECT_FALSE(HapticManager::IsDisabled());
}

TEST_F(HapticManagerTest, TheSwitchOutlivesARestart) {
    HapticManager::SetIsDisabled(true);
    sandbox.ReopenStore();
    EXPECT_TRUE(HapticManager::IsDisabled());
}

TEST_F(HapticManagerTest, AStoredValueThatIsNotASwitchReadsAsOn) {
    Store().SetInt("HapticFeedbackDisabled", 7);
    EXPECT_FALSE(HapticManager::IsDisabled());
    // A text "0" is not the number 0, so it leaves vibration on just as the 7 does.
    Store().SetString("HapticFeedbackDisabled", "0");
    EXPECT_FALSE(HapticManager::IsDisabled());
}

TEST_F(HapticManagerTest, ARequestReachesTheDeviceWithItsPatternWhileOn) {
    HapticManager::Haptic(HapticTypes::Failure);
    HapticManager::Haptic(HapticTypes::LightImpact);
    HapticManager::Vibrate();
    // Only Haptic adds to the played list; Vibrate is recorded apart, as a single length of 35 ms.
    ASSERT_EQ(motor.played,
              (std::vector<rt::HapticFeedback>{rt::HapticFeedback::Failure, rt::HapticFeedback::LightImpact}));
    // Periods alternate between pause and pulse, starting with a pause of 0 ms. Here that is 35 ms
    // at 100, 35 ms at 100, 50 ms at 200 and 20 ms at 40, with 20 ms pauses between them: 200 ms
    // in all.
    EXPECT_EQ(motor.patterns[0].timings, (std::vector<std::chrono::milliseconds>{0ms, 35ms, 20ms, 35ms, 20ms, 50ms,
                                                                                  20ms, 20ms}));
    EXPECT_EQ(motor.patterns[0].amplitudes, (std::vector<int>{0, 100, 0, 100, 0, 200, 0, 40}));
    EXPECT_EQ(motor.patterns[1], (rt::VibrationPattern{{0ms, 20ms}, {0, 40}}));
    EXPECT_EQ(motor.vibrations, (std::vector<std::chrono::milliseconds>{35ms}));
}

TEST_F(HapticManagerTest, NothingReachesTheDeviceWhenOffForNoneOrForAPlainBuzzInstead) {
    HapticManager::Haptic(HapticTypes::None);
    // With the second argument true the request is dropped altogether: neither a pattern nor a
    // plain vibration is recorded, although the switch is still on.
    HapticManager::Haptic(HapticTypes::Success, true);
    HapticManager::SetIsDisabled(true);
    HapticManager::Haptic(HapticTypes::Success);
    HapticManager::Vibrate();
    EXPECT_TRUE(motor.played.empty());
    EXPECT_TRUE(motor.vibrations.empty());
}

TEST(HapticPatternTest, EachPatternHasAStrengthForEveryPeriodAndSilenceWhileOff) {
    // The loop relies on None being the last enumerator; a type placed after it would go
    // unchecked.
    for (int type = 0; type < static_cast<int>(HapticTypes::None); ++type) {
        const rt::VibrationPattern pattern = HapticManager::PatternOf(static_cast<HapticTypes>(type));
        ASSERT_EQ(pattern.timings.size(), pattern.amplitudes.size()) << type;
        ASSERT_FALSE(pattern.timings.empty()) << type;
        // Even positions are the pauses, so their strength has to be 0; the odd ones hold the
        // pulses.
        for (std::size_t i = 0; i < pattern.amplitudes.size(); i += 2) EXPECT_EQ(pattern.amplitudes[i], 0) << type;
    }
}

}  // namespace
