#pragma once
// A vibration motor that remembers what it was asked to do.

#include <chrono>
#include <vector>

#include "platform/services/vibration_service.hpp"

namespace rt::testing {

class FakeVibrationService final : public VibrationService {
public:
    std::vector<HapticFeedback> played;
    std::vector<VibrationPattern> patterns;
    std::vector<std::chrono::milliseconds> vibrations;

    void Play(HapticFeedback feedback, const VibrationPattern& pattern) override {
        played.push_back(feedback);
        patterns.push_back(pattern);
    }
    void Vibrate(std::chrono::milliseconds duration) override { vibrations.push_back(duration); }
};

}  // namespace rt::testing
