// A trial's instants follow from its seed alone, so a failing trial plays
// again, and each lands where its plan says: the session's within the
// stretch it drew, each restart's within a restart's run.
#include <gtest/gtest.h>

#include <set>

#include "kill_harness/kill_trial.hpp"

namespace {

using namespace kill_harness;

const SessionTimeline kTimeline{.stepsBegun = {Milliseconds(600), Milliseconds(650), Milliseconds(2500)},
                                .ended = Milliseconds(2600)};
constexpr Milliseconds kRestart{500};

TEST(KillPlanTest, ASeedPlansTheSameTrialAgain) {
    const TrialPlan first = PlanTrial(42, kTimeline, kRestart, 6);
    const TrialPlan again = PlanTrial(42, kTimeline, kRestart, 6);
    ASSERT_TRUE(first.sessionKill && again.sessionKill);
    EXPECT_EQ(first.sessionKill->afterStep, again.sessionKill->afterStep);
    EXPECT_EQ(first.sessionKill->delay, again.sessionKill->delay);
    EXPECT_EQ(first.restartKills, again.restartKills);
}

TEST(KillPlanTest, EveryStretchIsDrawnAndEachInstantLandsWithinItsOwn) {
    const Milliseconds stretchLength[] = {Milliseconds(600), Milliseconds(50), Milliseconds(1850),
                                          Milliseconds(100)};
    std::set<int> stretchesDrawn;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const TrialPlan plan = PlanTrial(seed, kTimeline, kRestart, 3);
        ASSERT_TRUE(plan.sessionKill);
        const int stretch = plan.sessionKill->afterStep;
        ASSERT_GE(stretch, 0);
        ASSERT_LE(stretch, 3);
        stretchesDrawn.insert(stretch);
        EXPECT_LE(plan.sessionKill->delay, stretchLength[stretch]) << "seed " << seed;
        EXPECT_LE(plan.restartKills.size(), 3u);
        for (const Milliseconds& kill : plan.restartKills) {
            EXPECT_GE(kill, Milliseconds(1));
            EXPECT_LE(kill, kRestart);
        }
    }
    EXPECT_EQ(stretchesDrawn.size(), 4u) << "the short stretches get kills too";
}

}  // namespace
