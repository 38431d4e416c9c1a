#pragma once
// The game's command line, read into GameOptions and checked before anything
// runs: numbers are whole and in range, server addresses are web URLs, the
// data folder exists (or is made) and takes a file. Whatever is wrong is one
// line naming the option ("--frames: expected a whole number from 1 to
// 2147483647, got 0") and a non-zero exit.

#include <optional>
#include <string>

#include "app/game_app.hpp"

struct CommandLine {
    /// None: the game does not run and the process exits with `exitCode`.
    std::optional<GameOptions> options;
    int exitCode = 0;
    /// Printed instead of running: the help (exit code 0, for stdout) or the problem (for stderr).
    std::string message;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);
