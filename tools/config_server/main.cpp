// tallomir-config-server: serves a folder of configuration tables on this
// machine so a designer can try new tables in the game before they go live,
// and keeps the player records the game uploads.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <optional>

#include "config_server/config_server.hpp"
#include "config_server/upload_log.hpp"

namespace {

/// Blocks Ctrl+C and termination in every thread started afterwards, so that
/// only WaitForStopSignal receives them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void WaitForStopSignal(const sigset_t& signals) {
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves the game's configuration tables on 127.0.0.1 and records the player records it uploads."};
    std::filesystem::path root = ".";
    int port = 8642;
    std::filesystem::path uploadsFile;
    app.add_option("--root", root, "Folder holding gameconfig/001kestavel/<platform>/<version>/<file>")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--port", port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--uploads", uploadsFile, "Appends one JSON line per received upload to this file");
    CLI11_PARSE(app, argc, argv);

    const sigset_t stopSignals = BlockStopSignals();
    tools::ConfigServer server(root);

    std::optional<tools::UploadLog> uploads;
    if (!uploadsFile.empty()) {
        uploads.emplace(uploadsFile);
        if (!uploads->IsOpen()) {
            std::cerr << "Can't append to " << uploadsFile << "\n";
            return 1;
        }
    }
    server.SetUploadListener([&](const tools::Upload& upload) {
        std::cout << "Upload from " << upload.uuid << " (" << upload.platform << "), " << upload.gamedata.size()
                  << " characters" << std::endl;
        if (uploads) uploads->Append(upload);
    });

    if (!server.Start(port)) {
        std::cerr << "Can't listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "Serving " << std::filesystem::absolute(root).string() << " at " << server.RootUrl()
              << " (Ctrl+C stops)" << std::endl;
    WaitForStopSignal(stopSignals);
    server.Stop();
    return 0;
}
