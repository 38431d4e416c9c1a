#include "race/ai_control_input.hpp"

#include <cmath>

#include "foundation/time_manager.hpp"
#include "platform/system/random.hpp"
#include "race/car.hpp"

void AIControlInput::Drive(Car& car) {
    if (IsSmart) {
        DriveByGuides(car);
    } else {
        DriveByTimer(car);
    }
}

// Nobody lets go in the middle of a swing: that is a wreck, not a mistake.
// Until the release area the finger stays down and the beat stands at the
// start of a hold, so it lets go a whole hold after reaching the area.
void AIControlInput::DriveByTimer(Car& car) {
    if (car.IsRotationStarted() && !car.DetectAIEarlyReleaseGuide()) {
        IsFlinging = true;
        timer = WaitTime;
        return;
    }
    timer += Quorvane::TimeManager::DeltaTime();
    const float phase = std::fmod(timer, WaitTime + PressTime);
    IsFlinging = phase >= WaitTime;
}

void AIControlInput::DriveByGuides(Car& car) {
    switch (currentState) {
        case AIStates::Driving:
            IsFlinging = false;
            if (car.DetectAIFlingGuide()) Enter(AIStates::Flinging);
            break;
        case AIStates::Flinging:
            if (stateStart) DrawFlingDelay();
            if (DelayPassed()) {
                IsFlinging = true;
                isFirstFling = false;
                currentState = AIStates::Drifting;
            }
            break;
        case AIStates::Drifting:
            IsFlinging = true;
            if (car.DetectAIEarlyReleaseGuide()) Enter(AIStates::Releasing);
            break;
        case AIStates::Releasing:
            if (stateStart) DrawReleaseDelay();
            if (DelayPassed()) {
                IsFlinging = false;
                currentState = AIStates::Driving;
            }
            break;
    }
}

// A strong driver hooks at once; a weak one waits up to maxWaitFling.
void AIControlInput::DrawFlingDelay() {
    stateStart = false;
    timer = 0;
    const float longest = maxWaitFling + (minWaitFling - maxWaitFling) * Difficulty;
    releaseWaitTime = rt::Random::Shared().Value() * longest;
    if (isFirstFling) releaseWaitTime *= kFirstFlingDelayFactor;
}

// A strong driver swings on up to maxWaitRelease; a weak one lets go at once.
void AIControlInput::DrawReleaseDelay() {
    stateStart = false;
    timer = 0;
    const float longest = maxWaitRelease + (minWaitRelease - maxWaitRelease) * (1 - Difficulty);
    releaseWaitTime = rt::Random::Shared().Value() * longest;
}

void AIControlInput::Enter(AIStates state) {
    currentState = state;
    stateStart = true;
}

bool AIControlInput::DelayPassed() {
    timer += Quorvane::TimeManager::DeltaTime();
    if (timer < releaseWaitTime) return false;
    timer = 0;
    return true;
}
