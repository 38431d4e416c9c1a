#pragma once
// A computer driver, in one of two forms.
//
// The timer driver lets go for WaitTime and holds for PressTime, over and
// over, whatever the road does, with one exception: once its car swings
// round a pin it keeps holding until the turn's release area, and lets go a
// hold's length after reaching it. So it hooks late when the beat has the
// finger up as the car draws level with the pin, shoots its rope out on the
// straights, and lets go late, but never lets go mid-swing.
//
// The smart (guide-area) driver reads the trigger areas the road segments
// carry ahead of and inside each turn:
//
//   Driving  --car on a fling guide-->            Flinging (not holding)
//   Flinging --drawn delay passed, start holding--> Drifting (holding)
//   Drifting --car on a release guide (early or normal)--> Releasing (holding)
//   Releasing --drawn delay passed, let go-->     Driving
//
// Difficulty (0..1) shortens the wait before the hold and lengthens the hold
// past the release guide: a weak driver hooks late and lets go at the first
// release area, a strong one hooks at once and swings up to half a second
// longer. The very first hold of a race comes after a tenth of the delay, so
// nobody fumbles the first turn off the grid.

#include "race/base_control_input.hpp"

class AIControlInput final : public BaseControlInput {
public:
    enum class AIStates { Driving = 0, Flinging = 1, Drifting = 2, Releasing = 3 };

    // Template values.
    /// Use the guide areas instead of the timer.
    bool IsSmart = false;
    /// Timer driver: seconds not holding, then seconds holding, in each cycle.
    float WaitTime = 0.1f;
    float PressTime = 0.1f;
    /// Skill, 0..1; the race set-up gives every car its own.
    float Difficulty = 0;
    AIStates currentState = AIStates::Driving;
    /// Range of the extra hold after a release guide, seconds.
    float minWaitRelease = 0;
    float maxWaitRelease = 0.5f;
    /// Range of the delay before holding after a fling guide, seconds.
    float minWaitFling = 0;
    float maxWaitFling = 0.2f;

    /// The share of the usual delay that the first hold of a race waits.
    static constexpr float kFirstFlingDelayFactor = 0.1f;

    bool IsPlayer() const override { return false; }
    void Drive(Car& car) override;

    /// No hold has been made yet by this copy.
    bool IsFirstFling() const { return isFirstFling; }

private:
    void DriveByTimer(Car& car);
    void DriveByGuides(Car& car);
    void DrawFlingDelay();
    void DrawReleaseDelay();
    /// Enters the state: its timer starts on the next step.
    void Enter(AIStates state);
    /// Counts the state's timer on; true once the drawn delay has passed.
    bool DelayPassed();

    float timer = 0;
    bool stateStart = false;
    float releaseWaitTime = 0;
    bool isFirstFling = true;
};
