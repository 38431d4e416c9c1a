#pragma once
// One trial of the kill harness: a fresh data folder with the starting yard,
// the whole session killed at an instant, then restarts, each killed in turn
// at an instant of its own but the last, which runs to its end. After every
// run the folder is read and checked (kill_invariants.hpp). A trial's seed
// decides its instants, so a failing trial plays again from its seed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kill_harness/game_process.hpp"
#include "kill_harness/kill_invariants.hpp"
#include "kill_harness/session_script.hpp"

namespace kill_harness {

struct TrialSetup {
    std::filesystem::path game;
    /// Each trial works in a folder of its own below this one, removed when the trial passes.
    std::filesystem::path workDir;
    Session session = WholeSession();
    Session restart = Restart();
    Expectations expected;
};

/// When the session is killed: `delay` after it began the step `afterStep`
/// (counted from 1, as the game's recording of its touches shows it), or after
/// its start when that is 0.
struct SessionKill {
    int afterStep = 0;
    Milliseconds delay{0};
};

struct TrialPlan {
    std::uint64_t seed = 0;
    /// None: the session runs to its end.
    std::optional<SessionKill> sessionKill;
    /// The restarts killed in turn, at these instants after each started; one more then runs to its end.
    std::vector<Milliseconds> restartKills;
};

/// When a run of the whole session began each of its steps, and when it ended.
struct SessionTimeline {
    std::vector<Milliseconds> stepsBegun;
    Milliseconds ended{0};
};

/// The instants of a trial. The session's: one of its stretches (from the
/// start to the first step, from each step to the next, from the last to the
/// end) is drawn, each as likely as the others, and an instant evenly within
/// it, so the yard's quick steps get as many kills as the long race; the
/// instant counts from the stretch's beginning as the run reaches it, so a
/// run slower or faster than the timed one is still killed in that stretch. Each
/// restart's spread evenly over the logarithm of its run, so that the first
/// tens of milliseconds, where the record loads and the store hands over what
/// it kept, get their share.
TrialPlan PlanTrial(std::uint64_t seed, const SessionTimeline& session, Milliseconds restartLength,
                    int mostRestartKills);

struct TrialReport {
    TrialPlan plan;
    int kills = 0;
    /// Each problem, with the run after which it showed.
    Problems problems;
    /// The session's step the kill came after ("before the first step" when it came before any).
    std::optional<std::string> sessionKilledAfter;
    /// Kills that left a purchase with the store unpaid, or paid but not yet confirmed to it.
    int killsWithUnpaidPurchase = 0;
    int killsWithUnconfirmedPurchase = 0;
    /// The session's steps as they were reached (a session killed early reached only some).
    SessionTimeline session;
    Milliseconds lastRestartLasted{0};
    std::filesystem::path folder;
};

TrialReport RunTrial(const TrialSetup& setup, const TrialPlan& plan);

/// The trial's instants as a line, for the report and to play it again.
std::string Describe(const TrialPlan& plan, const Session& session);

}  // namespace kill_harness
