#pragma once
// The composition root: builds the world the game runs in and drives it.

#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    std::optional<int> frames;  // none: run until asked to quit
    std::string dataDir;        // empty: the platform's persistent folder
};

/// Runs the game to its end; returns the process exit code.
int RunGame(const GameOptions& options);
