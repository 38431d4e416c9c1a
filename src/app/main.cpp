// Tallomir's entry point. By default the game opens its window and runs until
// it is closed. --headless runs without a display: in real time until Ctrl+C,
// or for --frames N frames as fast as it can, optionally saving the last one
// as a PNG (--screenshot). Either way the settings store is saved on the way out.
// --drive LEVEL races one car alone through a level (--autopilot plays it);
// the drive ends by printing a one-line JSON summary. --race LEVEL races the
// level against its computer drivers, with the countdown, the HUD and the end
// screen; headless with --autopilot it runs until the end screen and prints a
// one-line JSON result. --gallery shows every widget and world renderer on
// one screen instead of the game.

#include <cstdio>

#include "app/command_line.hpp"
#include "app/game_app.hpp"

int main(int argc, char** argv) {
    const CommandLine command = ReadCommandLine(argc, argv);
    if (!command.options) {
        std::fputs(command.message.c_str(), command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }
    return RunGame(*command.options);
}
