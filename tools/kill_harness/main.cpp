// tallomir-kill: kills the real game with SIGKILL at random instants of a
// scripted session and of the restarts after it, and checks after each kill
// that the record and the store lost nothing they had saved and granted
// nothing twice (kill_invariants.hpp says what exactly).
//
//   tallomir-kill --kills 1000 --jobs 4            a long run
//   tallomir-kill --replay SEED [--after-step N --at MS,MS,...]   one trial again, as its report printed it

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "data/table_check.hpp"
#include "kill_harness/kill_trial.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/guid.hpp"

namespace {

using namespace kill_harness;

// The defaults make a run with no arguments a whole one. Only Replay reads `replay`, `at` and
// `afterStep`, and only RunAll reads `kills` and `seed`. `mostRestartKills` goes into the plan in
// both, so a trial replayed from its seed alone needs the value it first ran with.
struct Options {
    std::filesystem::path game = TALLOMIR_GAME;
    int kills = 200;
    int jobs = 2;
    std::uint64_t seed = 1;
    int mostRestartKills = 6;
    std::optional<std::uint64_t> replay;
    std::vector<double> at;
    int afterStep = 0;
    std::filesystem::path workDir;
};

// Trial seeds spread apart, so neighbouring trials share no instants.
std::uint64_t TrialSeed(std::uint64_t seed, std::uint64_t trial) {
    // Unsigned arithmetic wraps, and each xor-shift and each multiplication by an odd number can
    // be undone, so under one seed no two trial numbers give the same result. Swapping in an even
    // multiplier would break that.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + trial + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Plain ints without a lock of their own: RunAll guards them with its mutex while workers run. One
// trial can count under several harms, so the harm counts together may exceed failedTrials.
struct Totals {
    int trials = 0, kills = 0, sessionKills = 0, failedTrials = 0;
    int unpaid = 0, unconfirmed = 0;
    /// Trials that lost something, granted something twice, or broke.
    std::map<Harm, int> harmedTrials;
    // Keyed by the step's name, or by "before the first step". Steps that shared a name would
    // share a count.
    std::map<std::string, int> sessionKillsAfter;
};

// Serves killed trials and also Calibrate's unkilled runs, which have no instants to print.
void PrintFailure(const TrialReport& report, const Session& session) {
    std::cout << "FAILED " << Describe(report.plan, session) << "\n";
    for (const Problem& problem : report.problems) std::cout << "  " << problem.what << "\n";
    std::cout << "  the folder is kept: " << report.folder.string() << "\n";
    if (!report.plan.sessionKill) return;
    // The order is the one Replay reads back: the session's kill first, then the restarts' in
    // turn. A delay of 412.34 with a restart kill at 8.06 prints as "412.3,8.1", so a replayed
    // instant can differ by up to 0.05 ms.
    std::string at = fmt::format("{:.1f}", report.plan.sessionKill->delay.count());
    for (const Milliseconds& kill : report.plan.restartKills) at += fmt::format(",{:.1f}", kill.count());
    std::cout << "  play it again: tallomir-kill --replay " << report.plan.seed << " --after-step "
              << report.plan.sessionKill->afterStep << " --at " << at << "\n";
}

// Call it with RunAll's lock held: it changes the shared totals and prints a failure at once, and
// the lock keeps the lines of two failing trials from mixing.
void Add(Totals& totals, const TrialReport& report, const Session& session) {
    ++totals.trials;
    totals.kills += report.kills;
    totals.unpaid += report.killsWithUnpaidPurchase;
    totals.unconfirmed += report.killsWithUnconfirmedPurchase;
    if (report.sessionKilledAfter) {
        ++totals.sessionKills;
        ++totals.sessionKillsAfter[*report.sessionKilledAfter];
    }
    // A loss shows after every run that follows it; the trial counts once.
    for (const Harm harm : {Harm::Lost, Harm::Doubled, Harm::Broken}) {
        // Three Lost problems and one Broken in a report add 1 to Lost, 1 to Broken and 1 to
        // failedTrials.
        if (std::ranges::any_of(report.problems, [harm](const Problem& p) { return p.harm == harm; })) {
            ++totals.harmedTrials[harm];
        }
    }
    if (!report.problems.empty()) {
        ++totals.failedTrials;
        PrintFailure(report, session);
    }
}

void PrintTotals(const Totals& totals, const Session& session, std::chrono::duration<double> wall) {
    // The map holds only harms that occurred, and being const here it has no operator[], so a
    // missing one is answered with 0.
    const auto trialsThat = [&](Harm harm) {
        return totals.harmedTrials.contains(harm) ? totals.harmedTrials.at(harm) : 0;
    };
    std::cout << fmt::format(
        "{} kills in {} trials ({} of the session, {} of restarts) in {:.1f} s; trials that lost something: {}, "
        "granted something twice: {}, broke: {}\n",
        totals.kills, totals.trials, totals.sessionKills, totals.kills - totals.sessionKills, wall.count(),
        trialsThat(Harm::Lost), trialsThat(Harm::Doubled), trialsThat(Harm::Broken));
    std::cout << fmt::format("kills that left a purchase with the store unpaid: {}; paid but not yet confirmed: {}\n",
                             totals.unpaid, totals.unconfirmed);
    // Walks the session's steps rather than the map, so the counts come in playing order and steps
    // with no kills show as 0. The text for "before the first step" must match the one the trial
    // report uses, or those kills would print as 0.
    std::cout << "session kills by the last step begun:";
    const auto countAfter = [&](const std::string& step) {
        return totals.sessionKillsAfter.contains(step) ? totals.sessionKillsAfter.at(step) : 0;
    };
    std::cout << " before the first step " << countAfter("before the first step");
    for (const Step& step : session.steps) std::cout << ", " << step.what << " " << countAfter(step.what);
    std::cout << "\n";
}

// Runs of the whole session and a restart, nothing killed, as many side by
// side as the trials will run: the script must do every step, and their
// lengths under that load set the trials' instants.
std::optional<TrialReport> Calibrate(const TrialSetup& setup, int jobs) {
    // Sized before any thread starts: each run then writes its own element without a lock, and no
    // growth can move the elements under it.
    std::vector<TrialReport> controls(static_cast<std::size_t>(jobs));
    {
        // The closing brace of this block joins the threads, as a jthread does when destroyed. The
        // reports may be read only after that.
        std::vector<std::jthread> runs;
        for (std::size_t job = 0; job < controls.size(); ++job) {
            runs.emplace_back([&setup, &controls, job] {
                controls[job] = RunTrial(setup, {.seed = job, .sessionKill = std::nullopt, .restartKills = {}});
            });
        }
    }
    // The first control with a problem ends the calibration, since the plans would rest on its
    // times.
    for (const TrialReport& control : controls) {
        if (control.problems.empty()) continue;
        std::cout << "The session does not play as scripted, so no kill would tell anything:\n";
        PrintFailure(control, setup.session);
        return std::nullopt;
    }
    // Starts as a copy of the first control, and only its times are replaced by means. Two
    // controls that began a step at 1000 and 1040 ms give 1020. A control that reached fewer steps
    // than the first would make at() throw.
    TrialReport mean = controls.front();
    for (std::size_t step = 0; step < mean.session.stepsBegun.size(); ++step) {
        Milliseconds sum{0};
        for (const TrialReport& control : controls) sum += control.session.stepsBegun.at(step);
        mean.session.stepsBegun[step] = sum / static_cast<double>(controls.size());
    }
    Milliseconds ended{0}, restart{0};
    for (const TrialReport& control : controls) {
        ended += control.session.ended;
        restart += control.lastRestartLasted;
    }
    mean.session.ended = ended / static_cast<double>(controls.size());
    mean.lastRestartLasted = restart / static_cast<double>(controls.size());
    std::cout << "the session's steps begin at";
    for (const Milliseconds& begun : mean.session.stepsBegun) std::cout << fmt::format(" {:.0f}", begun.count());
    std::cout << fmt::format(" ms; it ends at {:.0f} ms; a restart lasts {:.0f} ms\n", mean.session.ended.count(),
                             mean.lastRestartLasted.count());
    return mean;
}

// Workers share two atomic counters and take trials until enough kills are counted. Returns 0 when
// no trial failed and 1 otherwise, which main passes on as the exit code.
int RunAll(const Options& options, const TrialSetup& setup, const TrialReport& control) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> kills = 0;
    std::atomic<std::uint64_t> nextTrial = 0;
    std::mutex reporting;
    Totals totals;
    const auto work = [&] {
        // Checked only before a trial begins, so the total can pass the target: at 198 of 200
        // kills, two workers may each start another trial, and both are finished and counted.
        while (kills.load() < options.kills) {
            // The atomic increment hands each trial number out once, and the trial's seed hangs on
            // that number, not on the worker that took it.
            const TrialPlan plan = PlanTrial(TrialSeed(options.seed, nextTrial++), control.session,
                                             control.lastRestartLasted, options.mostRestartKills);
            // Runs outside the lock. Holding it here would make the trials run one after another.
            const TrialReport report = RunTrial(setup, plan);
            kills += report.kills;
            const std::lock_guard lock(reporting);
            Add(totals, report, setup.session);
        }
    };
    std::vector<std::jthread> workers;
    for (int job = 0; job < options.jobs; ++job) workers.emplace_back(work);
    // Destroying the threads joins them, so the totals are complete and can be read below without
    // the lock.
    workers.clear();
    PrintTotals(totals, setup.session, std::chrono::steady_clock::now() - start);
    return totals.failedTrials == 0 ? 0 : 1;
}

int Replay(const Options& options, const TrialSetup& setup, const TrialReport& control) {
    // The seed picks instants within the timeline just measured, so they shift with this run's
    // calibration. Giving --at fixes them instead.
    TrialPlan plan =
        PlanTrial(*options.replay, control.session, control.lastRestartLasted, options.mostRestartKills);
    // With --after-step 5 --at 12.5,8,30 the session dies 12.5 ms after step 5 began, the first
    // restart at 8 ms and the second at 30 ms, and a third runs to its end. The seed stays in the
    // plan.
    if (!options.at.empty()) {
        plan.sessionKill = SessionKill{options.afterStep, Milliseconds(options.at.front())};
        plan.restartKills.clear();
        for (auto kill = options.at.begin() + 1; kill != options.at.end(); ++kill) plan.restartKills.emplace_back(*kill);
    }
    std::cout << Describe(plan, setup.session) << "\n";
    const TrialReport report = RunTrial(setup, plan);
    if (!report.problems.empty()) {
        PrintFailure(report, setup.session);
        return 1;
    }
    std::cout << fmt::format("{} kill(s); nothing lost, nothing granted twice\n", report.kills);
    return 0;
}

}  // namespace

// Exit codes: 0 when nothing failed, 1 when the calibration or a trial failed, 2 when --at lacks
// --replay or the tables do not load. The argument parser returns codes of its own.
int main(int argc, char** argv) {
    CLI::App app{"Kills the game at random instants of a scripted session and checks nothing is lost or granted twice."};
    Options options;
    app.add_option("--game", options.game, "The game's program")->check(CLI::ExistingFile);
    app.add_option("--kills", options.kills, "Kill the game at least this many times")->check(CLI::Range(1, 1000000));
    app.add_option("--jobs", options.jobs, "Trials run side by side")->check(CLI::Range(1, 64));
    app.add_option("--seed", options.seed, "Seeds every trial's instants");
    app.add_option("--most-restart-kills", options.mostRestartKills, "Restarts a trial kills in a row, at most")
        ->check(CLI::Range(0, 100));
    app.add_option("--replay", options.replay, "Plays the trial of this seed again");
    app.add_option("--at", options.at, "With --replay: the session's kill and the restarts' kills, in ms")
        ->delimiter(',')
        ->check(CLI::PositiveNumber);
    // The upper bound follows the script, so a step added to WholeSession can be named here
    // without a change.
    app.add_option("--after-step", options.afterStep,
                   "With --at: the session's kill counts from this step (from 1; 0 is the start)")
        ->check(CLI::Range(0, static_cast<int>(WholeSession().steps.size())));
    app.add_option("--work-dir", options.workDir, "Where the trials' data folders go (default: a temporary folder)");
    CLI11_PARSE(app, argc, argv);
    if (!options.at.empty() && !options.replay) {
        std::cerr << "--at: only with --replay\n";
        return 2;
    }

    // Checked before any game starts, because the expectations below are worked out from these
    // tables.
    const TableSetCheck tables = CheckTableFolder(rt::Assets::Root() / "data");
    if (!tables.problems.empty()) {
        std::cerr << "The game's tables do not load: " << tables.problems.front().ToString() << "\n";
        return 2;
    }
    // Must be noted before the next line fills workDir in, or the cleanup could not tell a
    // temporary folder from one the user named.
    const bool ownWorkDir = options.workDir.empty();
    if (ownWorkDir) options.workDir = std::filesystem::temp_directory_path() / ("tallomir-kill-" + rt::NewGuid());
    TrialSetup setup;
    setup.game = options.game;
    setup.workDir = options.workDir;
    setup.expected = ExpectationsOf(tables.tables, StartingYard(), setup.session);

    // A replay calibrates too, with the same number of jobs, since PlanTrial needs the timeline.
    const std::optional<TrialReport> control = Calibrate(setup, options.jobs);
    if (!control) return 1;
    const int result = options.replay ? Replay(options, setup, *control) : RunAll(options, setup, *control);
    // A folder the user named is left in place, and so is the temporary one after a failure, since
    // the failure report points into it. The error code keeps a failed removal from throwing or
    // changing the result.
    if (ownWorkDir && result == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(options.workDir, ignored);
    }
    return result;
}
