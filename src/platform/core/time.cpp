/*
 * Advances a world's scaled and real clocks once a frame, cutting long frames first, and adds the
 * scaled time to the physics time owed.
 */
#include "platform/core/time.hpp"

#include <algorithm>

#include "platform/system/clock.hpp"

namespace rt {

double Time::RealtimeSinceStartup() const { return Clock::RealtimeSinceStartup() - startRealtime_; }

void Time::BeginFrame(float realSeconds) {
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    physicsOwed_ += deltaTime_;
    ++frameCount_;
}

}  // namespace rt
