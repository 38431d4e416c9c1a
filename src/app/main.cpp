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

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/game_app.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Tallomir: a racing-and-merge game"};
    GameOptions options;
    cli.add_flag("--headless", options.headless, "Run without a window, drawing in software off screen");
    auto* frames = cli.add_option("--frames", options.frames, "Run this many frames (of 1/60 s when headless), then quit")
                       ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshot, "Save the last of the --frames as this PNG file")->needs(frames);
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and settings");
    cli.add_option("--config-server", options.configServer,
                   "Root URL of the configuration server (kept as a setting; \"\" clears it)");
    cli.add_option("--upload-endpoint", options.uploadEndpoint,
                   "Root URL the player's record is uploaded to (kept as a setting; \"\" clears it)");
    auto* drive = cli.add_option("--drive", options.drive, "Drive this level alone from the start grid")
                      ->check(CLI::PositiveNumber);
    auto* race = cli.add_option("--race", options.race, "Race this level against its computer drivers")
                     ->check(CLI::PositiveNumber)
                     ->excludes(drive);
    auto* car = cli.add_option("--car", options.car, "The car to drive (default: the selected car)")
                    ->check(CLI::PositiveNumber);
    auto* autopilot = cli.add_flag("--autopilot", options.autopilot, "A perfect player drives");
    cli.add_flag("--gallery", options.gallery, "Show the widget and renderer gallery instead of the game")
        ->excludes(drive)
        ->excludes(race);
    CLI11_PARSE(cli, argc, argv);
    for (const CLI::Option* needsACar : {car, autopilot}) {
        if (needsACar->count() > 0 && !options.drive && !options.race) {
            fmt::print(stderr, "{} needs --drive or --race\n", needsACar->get_name());
            return 2;
        }
    }
    return RunGame(options);
}
