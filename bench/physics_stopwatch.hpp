#pragma once
// Times a race's physics step, the world's own, into the current RaceProfiler.

#include "platform/core/behaviour.hpp"
#include "platform/core/world_system.hpp"
#include "race/race_profiler.hpp"

namespace bench_support {

// The physics step is the world's own: it is timed from the last physics
// hook of the step (this behaviour is made after every other) to the end of
// the physics system's step (this system is added after it).
class PhysicsStopwatchStart : public rt::Behaviour {
public:
    void FixedUpdate() override {
        if (RaceProfiler* profiler = RaceProfiler::Current()) profiler->Begin(RacePart::Physics);
    }
};

class PhysicsStopwatchStop : public rt::WorldSystem {
public:
    void PhysicsStep(rt::World&, float) override {
        if (RaceProfiler* profiler = RaceProfiler::Current()) profiler->End();
    }
};

}  // namespace bench_support
