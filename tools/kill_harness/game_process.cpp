/*
 * Launches a program as a child process and polls it until it ends, so that the caller's condition
 * can pick the moment of a SIGKILL. RunGame takes the process id from Spawn, then alternates a
 * non-blocking wait with a question to the condition and the deadline. Which ending it reports is
 * settled by the child's wait status, since the child can finish by itself while the kill is on
 * its way.
 */
#include "kill_harness/game_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace kill_harness {
namespace {

using Clock = std::chrono::steady_clock;

// Often enough that a kill lands within about a tenth of a millisecond of its instant.
constexpr auto kPollInterval = std::chrono::microseconds(100);

std::optional<pid_t> Spawn(const std::filesystem::path& game, const std::vector<std::string>& arguments,
                           const std::filesystem::path& log) {
    std::vector<std::string> words{game.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must stay unchanged until posix_spawn
    // has returned.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_addopen(&output, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added: stderr has to be open on the log before stdout can
    // become a copy of it.
    posix_spawn_file_actions_adddup2(&output, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &output, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&output);
    if (failed) return std::nullopt;
    return child;
}

}  // namespace

KillWhen KillAt(Milliseconds instant) {
    return [instant](Milliseconds now) { return now >= instant; };
}

GameRun RunGame(const std::filesystem::path& game, const std::vector<std::string>& arguments,
                const std::filesystem::path& log, const KillWhen& killWhen, Milliseconds deadline) {
    const Clock::time_point start = Clock::now();
    const std::optional<pid_t> child = Spawn(game, arguments, log);
    if (!child) return {};
    const auto since = [&start] { return Milliseconds(Clock::now() - start); };
    GameRun run;
    int status = 0;
    while (waitpid(*child, &status, WNOHANG) == 0) {
        const bool killNow = killWhen && killWhen(since());
        if (killNow || since() >= deadline) {
            run.lasted = since();
            kill(*child, SIGKILL);
            // Blocks this time, so that the child is reaped and its final status known.
            waitpid(*child, &status, 0);
            // It may have ended on its own just before the signal.
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
                run.ending = killNow ? GameRun::Ending::Killed : GameRun::Ending::Hung;
                return run;
            }
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    if (run.lasted == Milliseconds(0)) run.lasted = since();
    run.ending = GameRun::Ending::Exited;
    // A run that died of a signal has no exit code and gets -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace kill_harness
