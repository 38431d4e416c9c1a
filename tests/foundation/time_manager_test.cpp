// The game's scaled timers.
#include <gtest/gtest.h>

#include "foundation/time_manager.hpp"
#include "platform/core/world.hpp"

namespace {

using Quorvane::TimeManager;

// Reads the same timer from the physics step and from the frame, so the two values can be
// compared.
struct TimerProbe : rt::Behaviour {
    void FixedUpdate() override { inStep = TimeManager::DeltaTime(); }
    void Update() override { inFrame = TimeManager::DeltaTime(); }
    float inStep = 0;
    float inFrame = 0;
};

TEST(TimeManager, DeltaTimeReadsTheStepLengthDuringPhysics) {
    rt::World world;
    world.Time().SetTimeScale(0.5f);
    auto& probe = world.CreateObject("probe").AddComponent<TimerProbe>();
    // At half speed three frames make 0.025 s of scaled time, enough for one 0.02 s step; two
    // would make only 0.0167 s.
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(probe.inStep, 0.02f);
    EXPECT_FLOAT_EQ(probe.inFrame, 0.5f / 60.0f);
}

TEST(TimeManager, MultipliersScaleTheTimers) {
    rt::World world;
    world.RunFrame(0.1f);
    TimeManager::GeneralTimeMultiplier = 2;
    TimeManager::PlayerTimeMultiplier = 3;
    TimeManager::EnemyTimeMultiplier = 0.5f;
    // The general multiplier also applies to the other timers: 0.1 * 2 = 0.2, then 0.2 * 3 = 0.6
    // for the player and 0.2 * 0.5 = 0.1 for enemies.
    EXPECT_FLOAT_EQ(TimeManager::DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(TimeManager::PlayerDeltaTime(), 0.6f);
    EXPECT_FLOAT_EQ(TimeManager::EnemyDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(TimeManager::FixedDeltaTime(), 0.04f);
    // The multipliers are static, so they would carry over into later tests.
    TimeManager::GeneralTimeMultiplier = TimeManager::PlayerTimeMultiplier = TimeManager::EnemyTimeMultiplier = 1;
}

}  // namespace
