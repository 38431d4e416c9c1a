#pragma once
// The game run as a program and killed with SIGKILL once its recording of
// touches reaches a frame: what a kill right after a tap leaves on disk.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace game_run {

/// The last frame a recording (`--record`) has reached, or -1.
inline int LastRecordedFrame(const std::filesystem::path& recording) {
    std::ifstream in(recording);
    int last = -1;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("frame")) last = entry["frame"].get<int>();
    }
    return last;
}

/// Runs `args` (the program first; it must record to `recording`), with its
/// log (standard error) in `log` (or nowhere), and kills it once the recording reaches
/// `frame`. A game that never gets there within a minute is killed all the
/// same; the caller checks the recording.
inline void RunKilledAt(std::vector<std::string> args, const std::filesystem::path& recording, int frame,
                        const std::filesystem::path& log = "/dev/null") {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    posix_spawn_file_actions_addopen(&redirect, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&redirect, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, argv[0], &redirect, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&redirect);

    // Waits on the game's own progress, as the recording shows it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LastRecordedFrame(recording) < frame && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed while it ran";
    ASSERT_GE(LastRecordedFrame(recording), frame);
}

}  // namespace game_run
