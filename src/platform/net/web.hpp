#pragma once
// HTTP GETs that never stall a frame: the world's web system advances every
// transfer a little at the start of each frame, and a routine waits for the
// answer with co_await rt::WaitFor(request).

#include <memory>
#include <string>

#include "platform/core/routine.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

/// One GET, shared between the caller and the web system that fills it in.
class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    bool Done() const { return done_; }
    /// Finished without a transport error and with an HTTP 2xx status.
    bool Succeeded() const { return done_ && error_.empty(); }
    /// The HTTP status, 0 if no answer arrived.
    long Status() const { return status_; }
    const std::string& Body() const { return body_; }
    /// Why the request failed: the transport's message or "HTTP 404" and the like.
    const std::string& Error() const { return error_; }

private:
    friend class Web;

    std::string url_;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

class Web : public WorldSystem {
public:
    /// Bodies larger than this are cut off and the request fails.
    static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

    /// The world's web system, added on first use.
    static Web& Of(World& world);

    Web();
    /// Abandons unfinished requests; they read as done with the error "cancelled".
    ~Web() override;
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    /// Starts a GET of an http or https URL; it fails once timeoutSeconds have passed.
    /// Redirects are not followed.
    std::shared_ptr<const WebRequest> Get(std::string url, float timeoutSeconds);

    void BeginFrame(World&) override;

private:
    struct Transfers;
    std::unique_ptr<Transfers> transfers_;
};

/// Suspends a routine until the request has finished.
WaitUntil WaitFor(std::shared_ptr<const WebRequest> request);

}  // namespace rt
