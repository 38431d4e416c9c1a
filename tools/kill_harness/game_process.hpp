#pragma once
// One run of the real game as a child process, its output in a log file,
// killed with SIGKILL at a chosen instant after it started (or left to end),
// and killed all the same once it outlives its deadline.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kill_harness {

using Milliseconds = std::chrono::duration<double, std::milli>;

struct GameRun {
    enum class Ending { Exited, Killed, Hung, NotStarted };
    Ending ending = Ending::NotStarted;
    int exitCode = -1;
    /// From the start to its end or its kill.
    Milliseconds lasted{0};
};

/// Asked again and again while the run goes on, with the time since it started:
/// true kills it there.
using KillWhen = std::function<bool(Milliseconds)>;

/// Kills at that instant after the start.
KillWhen KillAt(Milliseconds instant);

/// Runs `game` with `arguments`, stdout and stderr into `log`. A run still
/// going when `killWhen` says so is killed there (Ending::Killed); one that
/// ended sooner is Exited like a run without it.
GameRun RunGame(const std::filesystem::path& game, const std::vector<std::string>& arguments,
                const std::filesystem::path& log, const KillWhen& killWhen, Milliseconds deadline);

}  // namespace kill_harness
