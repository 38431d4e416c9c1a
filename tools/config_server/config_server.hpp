#pragma once
// A configuration server for designers and tests: serves a folder laid out as
// the game's server is ("gameconfig/001kestavel/<platform>/<version>/<file>"
// below the root folder) on 127.0.0.1 and records the player records uploaded
// to "gameapp/orlimbo/gamedata". Tests can make chosen paths fail, answer late
// or wait for one another.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tools {

/// One player record as the game uploaded it (query keys uuid, platform, gamedata).
struct Upload {
    std::string uuid;
    std::string platform;
    std::string gamedata;
};

class ConfigServer {
public:
    explicit ConfigServer(std::filesystem::path rootFolder);
    /// Stops the server if it still runs.
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    /// Listens on 127.0.0.1 at the port (0: a free one the system picks) on a
    /// background thread. False when the port can't be had.
    bool Start(int port = 0);
    /// Stops listening; delayed answers still pending are cut short.
    void Stop();
    int Port() const;
    /// "http://127.0.0.1:<port>/", the root URL the game is given.
    std::string RootUrl() const;

    // Faults, by path relative to the root URL (no leading "/"), until cleared.
    void FailPath(std::string path, int status);
    void DelayPath(std::string path, std::chrono::milliseconds delay);
    /// From now on answers a request for any of the paths only once every one of them
    /// has been asked for (or the server stops): a client that asks for them one after another
    /// waits for the first answer in vain.
    void HoldUntilAllRequested(std::vector<std::string> paths);
    void ClearFaults();

    /// Every path asked for so far (relative to the root URL), in arrival order.
    std::vector<std::string> RequestedPaths() const;
    std::vector<Upload> Uploads() const;
    /// Also called for each upload, on a server thread.
    void SetUploadListener(std::function<void(const Upload&)> listener);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tools
