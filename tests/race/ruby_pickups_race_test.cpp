// Rubies on the road through a whole race: the autopilot's line through the
// second level picks up rubies, which reach the player's balance on disk and
// the missions; the first level, which teaches the controls, has none.
#include <gtest/gtest.h>

#include "app/race_scene.hpp"
#include "data/base_user_data_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/system/random.hpp"
#include "platform/system/settings_store.hpp"
#include "progression/missions_manager.hpp"
#include "race/race_recorder.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

constexpr int kFrameCap = 60 * 60 * 2;

struct PickupRun {
    double rubies = 0;
    int missionProgress = 0;
    std::string stored;
    bool finished = false;
};

PickupRun RaceLevel(int level) {
    const rt::testing::CapturedErrors quiet;  // a race logs every road level switch
    const rt::testing::ScopedScreenSize screen{{1080, 1920}};
    rt::testing::ScopedSandbox sandbox{"ruby_pickups"};
    rt::Random::Shared().Seed(20261225);
    rt::World world;
    auto& missions = world.CreateObject("MissionsManager").AddComponent<MissionsManager>();
    const RaceScene scene = BuildRaceScene(world);
    const RaceRecorder& recorder =
        *AddRaceControls(world, scene, {.level = level, .carId = 2, .autopilot = true}).recorder;
    PickupRun run;
    run.finished = world.RunUntil([&] { return recorder.IsOver(); }, kFrameCap);
    run.rubies = BaseUserDataManager::Instance()->Currency();
    run.missionProgress = missions.GetCurrentActiveMission()->CurrentValue();
    run.stored = sandbox.Store().GetString(BaseUserDataManager::CurrencyKey, "0");
    return run;
}

TEST(RubyPickupsRaceTest, TheSecondLevelPaysThePlayerAndTellsTheMissionsTheFirstHasNone) {
    const PickupRun second = RaceLevel(2);
    ASSERT_TRUE(second.finished);
    EXPECT_GE(second.rubies, 1) << "the autopilot's line crosses at least one ruby";
    EXPECT_EQ(second.missionProgress, second.rubies) << "every ruby picked up counts for the ruby mission";
    EXPECT_EQ(second.stored, std::to_string(static_cast<int>(second.rubies)));

    const PickupRun first = RaceLevel(1);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.rubies, 0);
}

}  // namespace
