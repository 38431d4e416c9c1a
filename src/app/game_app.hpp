#pragma once
// The composition root: builds the world the game runs in and drives it.

#include <optional>
#include <string>

#include "platform/script/input_script.hpp"

struct GameOptions {
    bool headless = false;
    std::optional<int> frames;  // none: run until asked to quit
    std::optional<std::string> screenshot;  // a PNG file for the last of the frames
    std::string dataDir;        // empty: the platform's persistent folder
    std::optional<std::string> configServer;    // the configuration server's root URL; kept as a setting
    std::optional<std::string> uploadEndpoint;  // the record upload endpoint's root URL; kept as a setting
    std::optional<int> drive;   // a level to drive alone from the start grid (the drive mode)
    std::optional<int> race;    // a level to race against its computer drivers
    std::optional<int> car;     // the drive's or race's car; none: the selected car
    bool autopilot = false;     // a perfect player drives
    std::optional<int> seed;    // the random source's seed; none: one from the clock
    bool gallery = false;       // the widget and renderer gallery instead of the game
    std::optional<rt::InputScript> input;  // touches to play, by frame, read and checked already
    std::optional<std::string> record;     // a file for the session's touches, as a script
    bool uiTree = false;        // print the UI's elements after the last frame
    std::optional<int> clockOffset;  // seconds the game's clock is moved by; none: the device's clock
    int windowWidth = 540;      // the window's, or the headless output's, size in pixels
    int windowHeight = 960;
};

/// Runs the game to its end; returns the process exit code.
int RunGame(const GameOptions& options);
