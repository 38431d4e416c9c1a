/*
 * Plans and runs trials in which the game is killed during a scripted session and again during the
 * restarts that follow, with its data folder checked after the runs. PlanTrial draws the kill
 * instants from a seed and from the timing of an earlier session. RunTrial prepares a folder,
 * plays the session, then the restarts, the last of which has no planned kill. Each state read
 * from the folder is compared with the one before it and then takes its place, so the runs must
 * follow one another in order. Problems and counts gather in one report.
 */
#include "kill_harness/kill_trial.hpp"

#include <cmath>
#include <fstream>
#include <random>
#include <system_error>

#include <fmt/format.h>
#include "kill_harness/folder_state.hpp"
#include "kill_harness/recording_follower.hpp"
#include "platform/system/text_file.hpp"

namespace kill_harness {
namespace {

// Far beyond any run of a healthy game: a run still going then has hung.
constexpr Milliseconds kDeadline{120000};
// How often the session's recording is read for the steps it reached.
constexpr Milliseconds kLookEvery{1};

// The last match wins, so the steps must be in frame order. With steps at frames 10 and 50, frame
// 49 gives the first step and frame 9 the text for none.
std::string StepReached(const Session& session, int frame) {
    std::string reached = "before the first step";
    for (const Step& step : session.steps) {
        if (step.frame <= frame) reached = step.what;
    }
    return reached;
}

// A log that cannot be read counts as empty.
std::string Logged(const std::filesystem::path& log) { return rt::ReadTextFile(log).value_or(""); }

// One trial in a folder of its own: the constructor lays out the folder and Run plays the plan
// once. The setup is held by reference and must outlive the object.
class Trial {
public:
    Trial(const TrialSetup& setup, const TrialPlan& plan) : setup_(setup) {
        report_.plan = plan;
        // Set before the first call of DataDir(), which builds on it. The name comes from the
        // seed, so two trials with the same seed in one work folder must not run at the same time.
        report_.folder = setup.workDir / fmt::format("trial-{}", plan.seed);
        std::error_code ignored;
        std::filesystem::remove_all(report_.folder, ignored);
        std::filesystem::create_directories(DataDir());
        std::filesystem::create_directories(report_.folder / "scratch");
        WriteStartingRecord(DataDir(), setup.expected.start);
        // The temporary stream closes at the end of the statement, so the script is written out
        // before the game starts.
        std::ofstream(report_.folder / "session.jsonl") << ScriptText(setup.session);
        std::ofstream(report_.folder / "restart.jsonl") << ScriptText(setup.restart);
        // The first comparison needs a state to start from: this record, with no purchases
        // pending.
        last_.record = setup.expected.start;
    }

    TrialReport Run() {
        const TrialPlan& plan = report_.plan;
        RunSession(plan.sessionKill);
        // Runs once more than there are kills: two kills give restarts 1, 2 and 3, the third with
        // no kill time.
        for (std::size_t restart = 0; restart <= plan.restartKills.size(); ++restart) {
            const std::optional<Milliseconds> killAt =
                restart < plan.restartKills.size() ? std::optional(plan.restartKills[restart]) : std::nullopt;
            RunRestart(static_cast<int>(restart) + 1, killAt);
        }
        // A folder with problems is kept, with its logs, scripts and data, so that the failure can
        // be looked into.
        if (report_.problems.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(report_.folder, ignored);
        }
        return report_;
    }

private:
    std::filesystem::path DataDir() const { return report_.folder / "data"; }

    void RunSession(const std::optional<SessionKill>& kill) {
        const std::filesystem::path recording = report_.folder / "session-recorded.jsonl";
        std::vector<std::string> arguments =
            GameArguments(DataDir().string(), (report_.folder / "session.jsonl").string(), setup_.session);
        arguments.insert(arguments.end(), {"--record", recording.string()});
        const std::filesystem::path log = report_.folder / "session.log";
        const GameRun run =
            RunGame(setup_.game, arguments, log, kill ? KillIn(*kill, recording) : TimeSteps(recording), kDeadline);
        report_.session.ended = run.lasted;
        // A step the last look missed was begun before the run ended.
        if (!kill) report_.session.stepsBegun.resize(setup_.session.steps.size(), run.lasted);
        if (run.ending == GameRun::Ending::Killed) {
            report_.sessionKilledAfter = StepReached(setup_.session, RecordingFollower(recording).LastFrame());
        }
        const std::string label =
            run.ending == GameRun::Ending::Killed
                ? fmt::format("the session killed at {:.1f} ms ({})", run.lasted.count(), *report_.sessionKilledAfter)
                : "the session";
        if (!Ended(run, label, log)) return;
        const FolderState now = Observe(label, run);
        // A killed session may have steps left undone, so only a run that ended by itself is held
        // to the whole script.
        if (run.ending == GameRun::Ending::Exited && now.record) {
            Note(label, CheckSessionDone(setup_.expected, *now.record));
        }
        last_ = now;
    }

    /// Kills the delay after the run reached the step, as the recording of its touches shows.
    KillWhen KillIn(const SessionKill& kill, const std::filesystem::path& recording) const {
        // Steps are numbered from 1 here; 0 means the start of the run, and -1 then makes the
        // condition hold at the first look.
        const int stepFrame = kill.afterStep > 0 ? setup_.session.steps.at(kill.afterStep - 1).frame : -1;
        // The lambda keeps its own state between calls, hence `mutable`. Starting `lastLook` one
        // interval before zero lets the first call look at once.
        return [follower = RecordingFollower(recording), stepFrame, delay = kill.delay,
                reached = std::optional<Milliseconds>(), lastLook = -kLookEvery](Milliseconds now) mutable {
            // The recording is read at most once per interval, and no more once the step is
            // reached. From then on only the clock decides.
            if (!reached && now - lastLook >= kLookEvery) {
                lastLook = now;
                if (stepFrame < 0 || follower.LastFrame() >= stepFrame) reached = now;
            }
            return reached && now >= *reached + delay;
        };
    }

    /// Notes when the recording first reaches each step's frame; kills nothing.
    KillWhen TimeSteps(const std::filesystem::path& recording) {
        return [this, follower = RecordingFollower(recording), lastLook = -kLookEvery](Milliseconds now) mutable {
            if (now - lastLook < kLookEvery) return false;
            lastLook = now;
            std::vector<Milliseconds>& begun = report_.session.stepsBegun;
            const int frame = follower.LastFrame();
            // One look can find several steps begun since the last; they all get the time of this
            // look.
            while (begun.size() < setup_.session.steps.size() && setup_.session.steps[begun.size()].frame <= frame) {
                begun.push_back(now);
            }
            return false;
        };
    }

    void RunRestart(int number, std::optional<Milliseconds> killAt) {
        const std::filesystem::path log = report_.folder / fmt::format("restart-{}.log", number);
        const GameRun run = RunGame(setup_.game,
                                    GameArguments(DataDir().string(), (report_.folder / "restart.jsonl").string(),
                                                  setup_.restart),
                                    log, killAt ? KillAt(*killAt) : KillWhen(), kDeadline);
        // Each restart overwrites this, so the report keeps the length of the last one.
        report_.lastRestartLasted = run.lasted;
        const std::string label = run.ending == GameRun::Ending::Killed
                                      ? fmt::format("restart {} killed at {:.1f} ms", number, run.lasted.count())
                                      : fmt::format("restart {}", number);
        if (!Ended(run, label, log)) return;
        const FolderState now = Observe(label, run);
        // Compared with what the previous run left, not with the starting record. `last_` may move
        // on only after this.
        Note(label, CheckRestartKept(last_, now, run.ending == GameRun::Ending::Exited));
        last_ = now;
    }

    /// False when the run did not end as a game does: it could not start, hung, or failed.
    bool Ended(const GameRun& run, const std::string& label, const std::filesystem::path& log) {
        const std::string logged = Logged(log);
        // Done before the ending is judged, so a run that hung or could not start also has its log
        // checked.
        Note(label, CheckLog(logged));
        switch (run.ending) {
            case GameRun::Ending::NotStarted: Note(label, {{Harm::Broken, "the game could not be started"}}); return false;
            case GameRun::Ending::Hung: Note(label, {{Harm::Broken, "the game hung; it was killed after two minutes"}}); return false;
            case GameRun::Ending::Killed: ++report_.kills; return true;
            case GameRun::Ending::Exited:
                // Noted as a problem, but the folder is still read and checked.
                if (run.exitCode != 0) Note(label, {{Harm::Broken, fmt::format("the game ended with exit code {}", run.exitCode)}});
                return true;
        }
        return true;
    }

    FolderState Observe(const std::string& label, const GameRun& run) {
        FolderState now = ReadFolder(DataDir(), report_.folder / "scratch");
        Note(label, CheckSaved(setup_.expected, now));
        Note(label, CheckAcknowledged(last_, now));
        if (run.ending == GameRun::Ending::Killed && now.record) Count(now);
        return now;
    }

    // Adds one for each pending purchase, so a single kill can count more than once. The caller
    // makes sure the record has loaded.
    void Count(const FolderState& state) {
        for (const rt::Purchase& purchase : state.pending) {
            const std::vector<std::string>& ledger = state.record->grantedPurchases;
            const bool paid = std::find(ledger.begin(), ledger.end(), purchase.transactionId) != ledger.end();
            // Already in the ledger, the purchase only awaits its confirmation to the store;
            // otherwise the player has not been paid yet.
            ++(paid ? report_.killsWithUnconfirmedPurchase : report_.killsWithUnpaidPurchase);
        }
    }

    void Note(const std::string& label, const Problems& problems) {
        for (const Problem& problem : problems) report_.problems.push_back({problem.harm, "after " + label + ": " + problem.what});
    }

    const TrialSetup& setup_;
    TrialReport report_;
    /// The folder as the last run left it; at first, the starting record.
    FolderState last_;
};

}  // namespace

// The plan follows from the seed and the other arguments. The order of the draws is part of that:
// moving or adding one gives old seeds other plans.
TrialPlan PlanTrial(std::uint64_t seed, const SessionTimeline& session, Milliseconds restartLength,
                    int mostRestartKills) {
    std::mt19937_64 draws(seed);
    std::uniform_real_distribution<double> share(0, 1);
    std::vector<Milliseconds> marks{Milliseconds(0)};
    marks.insert(marks.end(), session.stepsBegun.begin(), session.stepsBegun.end());
    // The end is never set before the last step. There are always at least two marks, so
    // `marks.size() - 2` below cannot wrap.
    marks.push_back(std::max(session.ended, marks.back()));
    // Each stretch between two marks is equally likely, so a short step is hit as often as a long
    // one. With steps begun at 300 and 900 ms and the end at 1500, stretch 1 runs from 300 to 900;
    // a share of 0.5 kills 300 ms after step 1.
    const auto stretch = std::uniform_int_distribution<std::size_t>(0, marks.size() - 2)(draws);
    const Milliseconds length = std::max(marks[stretch + 1] - marks[stretch], Milliseconds(0));
    TrialPlan plan{.seed = seed,
                   .sessionKill = SessionKill{static_cast<int>(stretch), length * share(draws)},
                   .restartKills = {}};
    const int restartKills = std::uniform_int_distribution<int>(0, std::max(mostRestartKills, 0))(draws);
    const double longest = std::max(restartLength.count(), 1.0);
    for (int kill = 0; kill < restartKills; ++kill) {
        // The power spreads the kills evenly over orders of magnitude, from 1 ms up to `longest`,
        // so early moments are hit more often. For 10000 ms a share of 0.5 gives 100 ms, so about
        // half the kills fall within the first 100 ms.
        plan.restartKills.emplace_back(std::pow(longest, share(draws)));
    }
    return plan;
}

std::string Describe(const TrialPlan& plan, const Session& session) {
    std::string text = fmt::format("seed {}: ", plan.seed);
    if (!plan.sessionKill) {
        text += "session run to its end";
    } else if (plan.sessionKill->afterStep == 0) {
        text += fmt::format("session killed {:.1f} ms after its start", plan.sessionKill->delay.count());
    } else {
        text += fmt::format("session killed {:.1f} ms after step {} ({}) began", plan.sessionKill->delay.count(),
                            plan.sessionKill->afterStep, session.steps.at(plan.sessionKill->afterStep - 1).what);
    }
    for (const Milliseconds& at : plan.restartKills) text += fmt::format(", restart killed at {:.1f} ms", at.count());
    return text + ", then a restart run to its end";
}

TrialReport RunTrial(const TrialSetup& setup, const TrialPlan& plan) { return Trial(setup, plan).Run(); }

}  // namespace kill_harness
