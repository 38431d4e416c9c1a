// A race as the random source draws it: two races of the same level and car,
// seeded alike and from the same saved progress, come out the same to the
// end, down to every attempt's seconds and the computer drivers' names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/race_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/system/random.hpp"
#include "race/race_recorder.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

constexpr int kFrameCap = 60 * 60 * 2;

/// The race's line, raced to its end from fresh saved progress.
std::string RaceSeeded(std::uint64_t seed) {
    const rt::testing::CapturedErrors quiet;  // a race logs every road level switch
    const rt::testing::ScopedScreenSize screen{{1080, 1920}};
    const rt::testing::ScopedSandbox sandbox{"seeded_race"};
    rt::Random::Shared().Seed(seed);
    rt::World world;
    const RaceScene scene = BuildRaceScene(world);
    const RaceRecorder& recorder =
        *AddRaceControls(world, scene, {.level = 2, .carId = 2, .autopilot = true}).recorder;
    EXPECT_TRUE(world.RunUntil([&] { return recorder.IsOver(); }, kFrameCap));
    return recorder.Summary().ToJson();
}

TEST(SeededRaceTest, TheSameSeedRacesTheSameRace) {
    const std::string first = RaceSeeded(20261225);
    EXPECT_NE(first.find(R"("result":"finished")"), std::string::npos) << first;
    EXPECT_EQ(RaceSeeded(20261225), first);
}

}  // namespace
