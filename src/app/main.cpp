// Tallomir's entry point. Until the window exists the game runs headless:
// it keeps the world's frame loop going in real time (or for --frames N
// frames, as fast as it can) and saves the settings store when it stops.

#include <CLI/CLI.hpp>

#include "app/game_app.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Tallomir: a racing-and-merge game"};
    GameOptions options;
    cli.add_flag("--headless", options.headless, "Run without a window (the only mode for now)");
    cli.add_option("--frames", options.frames, "Run this many frames of 1/60 s, then quit")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and settings");
    cli.add_option("--config-server", options.configServer,
                   "Root URL of the configuration server (kept as a setting; \"\" clears it)");
    cli.add_option("--upload-endpoint", options.uploadEndpoint,
                   "Root URL the player's record is uploaded to (kept as a setting; \"\" clears it)");
    CLI11_PARSE(cli, argc, argv);
    return RunGame(options);
}
