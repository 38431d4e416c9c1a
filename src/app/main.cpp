// Tallomir's entry point. By default the game opens its window and runs until
// it is closed. --headless runs without a display: in real time until Ctrl+C,
// or for --frames N frames as fast as it can, optionally saving the last one
// as a PNG (--screenshot). Either way the settings store is saved on the way out.

#include <CLI/CLI.hpp>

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
    CLI11_PARSE(cli, argc, argv);
    return RunGame(options);
}
