// The game as a player's machine runs it: the program started as a child
// process in a data folder of its own, timed on the wall clock, its peak
// resident memory read from the kernel as it exits.
//
// The headless race is the longest level's, played to its end by the
// autopilot, as fast as the machine goes: "sim_per_wall" is the simulated
// seconds (the frames run, 1/60 s each, read from the run's last log line)
// per second of wall time; goal ≥ 1000. "peak_mb" is its peak memory; goal
// ≤ 40 MB. The windowed run is the same race for 300 frames in a window
// (under `xvfb-run -a` where there is no display; skipped without one):
// goal ≤ 120 MB.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

extern char** environ;

namespace {

struct ChildRun {
    int exitCode = -1;
    double wallSeconds = 0;
    double peakMegabytes = 0;
    std::string err;
};

// Runs the game with `args`, its output to files in `folder`; none if it could not be started.
std::optional<ChildRun> RunGame(std::vector<std::string> args, const std::filesystem::path& folder) {
    // TALLOMIR_GAME in the environment runs another build of the game (an earlier one, to compare).
    const char* game = std::getenv("TALLOMIR_GAME");
    args.insert(args.begin(), {game ? game : TALLOMIR_GAME, "--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errFile = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
    ChildRun run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

// The frames the run ran, from its "Stopped after N frames" line.
std::optional<int> FramesRun(const std::string& err) {
    static const std::regex stopped(R"(Stopped after ([0-9]+) frames)");
    std::smatch found;
    if (!std::regex_search(err, found, stopped)) return std::nullopt;
    return std::stoi(found[1].str());
}

constexpr const char* kLongestLevel = "24";
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

void BM_Program_HeadlessRace_LongestLevel_Autopilot(benchmark::State& state) {
    const rt::testing::TempFolder folder("program-bench-headless");
    std::optional<ChildRun> run;
    for (auto _ : state) {
        run = RunGame({"--headless", "--race", kLongestLevel, "--autopilot", "--seed", "1"}, folder.Path());
        if (run) state.SetIterationTime(run->wallSeconds);
    }
    const std::optional<int> frames = run ? FramesRun(run->err) : std::nullopt;
    if (!run || run->exitCode != 0 || !frames) {
        state.SkipWithError("the headless race did not run to its end");
        return;
    }
    state.counters["sim_per_wall"] = *frames * kHeadlessFrameSeconds / run->wallSeconds;
    state.counters["peak_mb"] = run->peakMegabytes;
    state.SetLabel("goals: sim_per_wall >= 1000, peak_mb <= 40");
}
BENCHMARK(BM_Program_HeadlessRace_LongestLevel_Autopilot)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_Program_WindowedRace_LongestLevel_300Frames(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const rt::testing::TempFolder folder("program-bench-window");
    std::optional<ChildRun> run;
    for (auto _ : state) {
        run = RunGame({"--race", kLongestLevel, "--autopilot", "--seed", "1", "--frames", "300"}, folder.Path());
        if (run) state.SetIterationTime(run->wallSeconds);
    }
    if (!run || run->exitCode != 0) {
        state.SkipWithError("the windowed race did not run");
        return;
    }
    state.counters["peak_mb"] = run->peakMegabytes;
    state.SetLabel("goal: peak_mb <= 120");
}
BENCHMARK(BM_Program_WindowedRace_LongestLevel_300Frames)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
