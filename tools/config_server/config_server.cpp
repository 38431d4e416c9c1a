/*
 * Serves files below a root folder over HTTP from a background thread, keeps the uploads it
 * receives, and can fail, delay or hold chosen paths. A request first passes the pre-routing
 * handler, which logs it and applies its fault; only if no fault answered it does it go on to the
 * upload or file route. Handlers run on the library's threads while callers use the public
 * methods, so the log, faults, uploads and listener share one mutex. Stop raises a flag, wakes the
 * waiting handlers, and only then stops the server and joins its thread.
 */
#include "config_server/config_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace tools {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kUploadPath = "/gameapp/orlimbo/gamedata";

// The two parts are independent and may combine: a status of 500 with a delay of 200 ms answers
// 500 after 200 ms.
struct Fault {
    int status = 0;  // 0: answer normally
    std::chrono::milliseconds delay{0};
};

/// The file a request path names, refusing anything that climbs out of the root.
std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root, const std::string& relative) {
    // Normalizing first makes the ".." test enough on the text of the path: "a/../b.csv" becomes
    // "b.csv" and passes, while "a/../../b.csv" becomes "../b.csv" and is refused.
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..") return std::nullopt;
    // With an error code a failed lookup gives false instead of throwing, so the caller answers
    // 404.
    std::error_code error;
    if (!std::filesystem::is_regular_file(root / path, error)) return std::nullopt;
    return root / path;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const char* ContentTypeOf(const std::filesystem::path& path) {
    return path.extension() == ".csv" ? "text/csv; charset=utf-8" : "text/plain; charset=utf-8";
}

}  // namespace

struct ConfigServer::State {
    explicit State(std::filesystem::path rootFolder) : root(std::move(rootFolder)) {}

    const std::filesystem::path root;
    httplib::Server server;
    std::thread thread;
    // Atomic because the listening thread writes it while Start polls it without the mutex.
    std::atomic<bool> listenEnded{false};
    int port = 0;

    // Guards the members below it; mutable so that the const getters can lock it.
    mutable std::mutex mutex;
    std::condition_variable stopRequested;
    std::condition_variable requestArrived;
    bool stopping = false;
    std::map<std::string, Fault, std::less<>> faults;
    std::vector<std::string> held;
    /// The count of requests before the hold began.
    std::size_t heldSince = 0;
    std::vector<std::string> requested;
    std::vector<Upload> uploads;
    std::function<void(const Upload&)> uploadListener;

    /// Logs the request and applies its fault; true when the fault answered it.
    bool ApplyFault(const std::string& path, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // Logging comes before the hold check, so the last awaited request counts itself. With "a"
        // and "b" held, "a" sleeps until "b" is logged, and "b" then passes without waiting.
        requested.push_back(path);
        requestArrived.notify_all();
        if (std::ranges::find(held, path) != held.end()) {
            requestArrived.wait(lock, [this] { return stopping || AllHeldRequested(); });
        }
        const auto found = faults.find(path);
        if (found == faults.end()) return false;
        // Copied because the wait below releases the mutex, and ClearFaults could then remove the
        // entry.
        const Fault fault = found->second;
        stopRequested.wait_for(lock, fault.delay, [this] { return stopping; });
        // A fault with only a delay ends here, and the request is then routed as usual.
        if (fault.status == 0) return false;
        response.status = fault.status;
        response.set_content("failed on purpose", "text/plain");
        return true;
    }

    // Call with the mutex held. If 5 requests were logged when the hold began, only entries from
    // index 5 on count, so an earlier request for the same path doesn't help.
    bool AllHeldRequested() const {
        const auto since = requested.begin() + static_cast<std::ptrdiff_t>(heldSince);
        return std::ranges::all_of(held, [&](const std::string& path) {
            return std::find(since, requested.end(), path) != requested.end();
        });
    }

    void ServeFile(const std::string& relative, httplib::Response& response) const {
        const auto path = FileUnder(root, relative);
        const auto text = path ? ReadFile(*path) : std::nullopt;
        if (!text) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.set_content(*text, ContentTypeOf(*path));
    }

    void ReceiveUpload(const httplib::Request& request, httplib::Response& response) {
        // Only the presence of the keys is checked; an upload missing one is neither recorded nor
        // passed to the listener.
        if (!request.has_param("uuid") || !request.has_param("platform") || !request.has_param("gamedata")) {
            response.status = 400;
            response.set_content("expected the query keys uuid, platform and gamedata", "text/plain");
            return;
        }
        const Upload upload{request.get_param_value("uuid"), request.get_param_value("platform"),
                            request.get_param_value("gamedata")};
        std::function<void(const Upload&)> listener;
        {
            // The listener is copied under the lock but called after it is released, so it may
            // itself call Uploads() or another locking method without a deadlock. Two uploads may
            // therefore be in the listener at once.
            std::lock_guard lock(mutex);
            uploads.push_back(upload);
            listener = uploadListener;
        }
        if (listener) listener(upload);
        response.set_content("ok", "text/plain");
    }

    void Route() {
        server.set_tcp_nodelay(true);  // else small answers wait for the client's delayed ACK
        // One request per connection: an idle keep-alive client would hold Stop() for seconds.
        server.set_keep_alive_max_count(1);
        server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            // Drops the leading "/", so that "/a.csv" matches the "a.csv" given to FailPath and
            // the other fault methods.
            return ApplyFault(request.path.substr(1), response) ? httplib::Server::HandlerResponse::Handled
                                                                 : httplib::Server::HandlerResponse::Unhandled;
        });
        server.Get(kUploadPath, [this](const httplib::Request& request, httplib::Response& response) {
            ReceiveUpload(request, response);
        });
        // This pattern matches every GET path, and the library tries routes in the order they were
        // added, so it has to come after the upload route.
        server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            ServeFile(request.matches[1], response);
        });
    }
};

ConfigServer::ConfigServer(std::filesystem::path rootFolder)
    : state_(std::make_unique<State>(std::move(rootFolder))) {
    state_->Route();
}

ConfigServer::~ConfigServer() { Stop(); }

bool ConfigServer::Start(int port) {
    // A joinable thread marks a running server; a second call changes nothing, even if it names
    // another port.
    if (state_->thread.joinable()) return true;
    httplib::Server& server = state_->server;
    // Brings the library's two ways of reporting failure, a negative port and false, down to one
    // test. Binding here rather than on the thread lets the caller learn of a port already taken.
    const int bound = port == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, port) ? port : -1);
    if (bound <= 0) return false;
    state_->port = bound;
    state_->stopping = false;
    state_->thread = std::thread([this] {
        state_->server.listen_after_bind();
        state_->listenEnded = true;
    });
    // A stop() before the accept loop runs would be lost, so wait for it.
    while (!server.is_running() && !state_->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ConfigServer::Stop() {
    if (!state_->thread.joinable()) return;
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex, or a handler that had just found the flag false could go to sleep
        // after the wake-up and miss it.
        state_->stopping = true;
    }
    state_->stopRequested.notify_all();
    state_->requestArrived.notify_all();
    state_->server.stop();
    state_->thread.join();
}

int ConfigServer::Port() const { return state_->port; }

std::string ConfigServer::RootUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(Port()) + "/"; }

void ConfigServer::FailPath(std::string path, int status) {
    std::lock_guard lock(state_->mutex);
    // Creates the entry if needed and leaves a delay set earlier in place; a status of 0 brings
    // back the normal answer.
    state_->faults[std::move(path)].status = status;
}

void ConfigServer::DelayPath(std::string path, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->faults[std::move(path)].delay = delay;
}

void ConfigServer::HoldUntilAllRequested(std::vector<std::string> paths) {
    std::lock_guard lock(state_->mutex);
    state_->held = std::move(paths);
    // Requests logged up to now don't count towards the new hold, which replaces any earlier one.
    state_->heldSince = state_->requested.size();
}

void ConfigServer::ClearFaults() {
    std::lock_guard lock(state_->mutex);
    state_->faults.clear();
    state_->held.clear();
}

std::vector<std::string> ConfigServer::RequestedPaths() const {
    std::lock_guard lock(state_->mutex);
    return state_->requested;
}

std::vector<Upload> ConfigServer::Uploads() const {
    std::lock_guard lock(state_->mutex);
    return state_->uploads;
}

// An upload already being handled may still call the previous listener after this returns.
void ConfigServer::SetUploadListener(std::function<void(const Upload&)> listener) {
    std::lock_guard lock(state_->mutex);
    state_->uploadListener = std::move(listener);
}

}  // namespace tools
