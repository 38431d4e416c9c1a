// The race works out its ranking when a car makes progress, never as a
// matter of course each frame: a frame in which no car reached a new segment
// or passed a numbered point computes no ranking (bar the final one, taken
// as the race ends).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/system/random.hpp"
#include "platform/core/world.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "race/race_profiler.hpp"
#include "race/race_recorder.hpp"
#include "app/race_scene.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"
#include "support/ref_targets.hpp"

namespace {

// A level with computer drivers on it.
constexpr int kLevel = 8;
constexpr int kFrameCap = 60 * 60 * 3;
constexpr std::uint64_t kSeed = 20261223;

// A car's progress record; every progress event makes a new one, if only with a new time.
struct Progress {
    int road = 0;
    int trigger = 0;
    float time = 0;
    bool operator==(const Progress&) const = default;
};

class RankingOnProgressTest : public ::testing::Test {
protected:
    RankingOnProgressTest() {
        rt::Random::Shared().Seed(kSeed);
        previousProfiler_ = RaceProfiler::SetCurrent(&profiler_);
        scene_ = BuildRaceScene(world_);
        recorder_ = AddRaceControls(world_, scene_, {.level = kLevel, .carId = std::nullopt, .autopilot = true}).recorder.Get();
    }
    ~RankingOnProgressTest() override { RaceProfiler::SetCurrent(previousProfiler_); }

    std::vector<Progress> FieldProgress() const {
        std::vector<Progress> field;
        for (const Car* car : rt::testing::Targets(scene_.carFactory->carList)) {
            const RacingStatDetails& stats = car->RacingStats();
            field.push_back({stats.RoadIndex, stats.RoadTriggerCount, stats.EnterTime});
        }
        return field;
    }
    std::int64_t Rankings() const { return profiler_.Of(RacePart::Ranking).calls; }

    rt::testing::CapturedLog log_;
    rt::testing::ScopedScreenSize screen_{{1080, 1920}};
    rt::testing::ScopedSandbox sandbox_{"ranking_on_progress"};
    RaceProfiler profiler_;
    RaceProfiler* previousProfiler_ = nullptr;
    rt::World world_;
    RaceScene scene_;
    RaceRecorder* recorder_ = nullptr;
};

TEST_F(RankingOnProgressTest, OnlyFramesWithProgressComputeTheRanking) {
    int racingFrames = 0;
    int framesWithProgress = 0;
    std::vector<Progress> before = FieldProgress();
    std::int64_t rankingsBefore = 0;
    bool wasRacing = false;
    const bool ended = world_.RunUntil(
        [&] {
            const std::vector<Progress> now = FieldProgress();
            const bool racing = scene_.gameManager->IsStarted();
            const bool progressed = now != before;
            const bool raceEnded = wasRacing && !racing;
            if (racing) ++racingFrames;
            if (progressed) ++framesWithProgress;
            EXPECT_TRUE(Rankings() == rankingsBefore || progressed || raceEnded)
                << "a ranking was computed in frame " << world_.Time().FrameCount() << " without any progress";
            rankingsBefore = Rankings();
            before = now;
            wasRacing = racing;
            return recorder_->IsOver();
        },
        kFrameCap);
    ASSERT_TRUE(ended);
    EXPECT_GT(framesWithProgress, 0);
    EXPECT_GT(Rankings(), 0);
    EXPECT_LT(Rankings(), racingFrames / 4) << "far fewer rankings than frames";
}

}  // namespace
