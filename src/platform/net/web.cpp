/*
 * Runs HTTP GETs on curl's multi interface without blocking the frame. Get pairs a shared
 * WebRequest with a Transfer that owns the curl handle and collects the body. BeginFrame drives
 * the transfers and, as one finishes, moves the outcome into its request and drops the Transfer.
 * Callers poll Done or wait through WaitFor, so a request moves forward only while BeginFrame
 * keeps being called.
 */
#include "platform/net/web.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/system/log.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT); result != CURLE_OK) {
            Log::Error(std::string("Web transfers are unavailable: ") + curl_easy_strerror(result));
        }
    });
}

/// One easy handle in the multi handle and what it has received so far.
struct Transfer {
    Transfer(CURLM* multiHandle, std::shared_ptr<WebRequest> forRequest)
        : multi(multiHandle), easy(curl_easy_init()), request(std::move(forRequest)) {}
    ~Transfer() {
        if (!easy) return;
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    // curl holds the addresses of this object and its errorBuffer (see Configure), so a Transfer
    // must stay where it is; the active list therefore owns it by pointer.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURLM* multi;
    CURL* easy;
    std::shared_ptr<WebRequest> request;
    std::string body;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto& transfer = *static_cast<Transfer*>(userdata);
    const std::size_t bytes = size * count;
    // Checked before appending, so body never exceeds the limit: 8388608 bytes pass, one more
    // aborts.
    if (transfer.body.size() + bytes > Web::kMaxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0;  // anything but `bytes` makes curl abort the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// 2.5 gives 2500; 0.0004 rounds to 0 and is raised to 1, and zero, negative or NaN seconds also
// give 1.
long TimeoutMilliseconds(float seconds) {
    // Zero would mean "never time out" to curl.
    return seconds > 0 ? std::max(1L, std::lround(seconds * 1000.0f)) : 1L;
}

void Configure(Transfer& transfer, const std::string& url, float timeoutSeconds) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // the resolver's time-out must not raise signals
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(timeoutSeconds));
    // Refuses an answer whose announced length is too large; AppendBody counts the bytes that
    // arrive, for answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Web::kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
}

// Empty means success, which WebRequest::Succeeded relies on. bodyTooLarge comes first because the
// abort in AppendBody also makes result an error, whose text would hide the cause. A redirect, not
// being followed, ends as "HTTP 302" or the like.
std::string FailureOf(const Transfer& transfer, CURLcode result, long status) {
    if (transfer.bodyTooLarge) return "the answer is larger than " + std::to_string(Web::kMaxBodyBytes) + " bytes";
    if (result != CURLE_OK) return transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
    if (status < 200 || status >= 300) return "HTTP " + std::to_string(status);
    return "";
}

}  // namespace

struct Web::Transfers {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;

    std::unique_ptr<Transfer> Take(CURL* easy) {
        auto found = std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
        if (found == active.end()) return nullptr;
        auto transfer = std::move(*found);
        active.erase(found);
        return transfer;
    }
};

Web& Web::Of(World& world) {
    if (Web* web = world.GetSystem<Web>()) return *web;
    return world.AddSystem<Web>();
}

Web::Web() : transfers_(std::make_unique<Transfers>()) {
    InitialiseCurlOnce();
    transfers_->multi = curl_multi_init();
}

Web::~Web() {
    for (auto& transfer : transfers_->active) {
        transfer->request->error_ = "cancelled";
        transfer->request->done_ = true;
    }
    // Must come before curl_multi_cleanup, since the Transfer destructor still uses the multi
    // handle.
    transfers_->active.clear();
    if (transfers_->multi) curl_multi_cleanup(transfers_->multi);
}

std::shared_ptr<const WebRequest> Web::Get(std::string url, float timeoutSeconds) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    auto transfer = std::make_unique<Transfer>(transfers_->multi, request);
    // Callers get a finished, failed request here, not null, so waiting on it ends at once.
    if (!transfers_->multi || !transfer->easy) {
        request->error_ = "web transfers are unavailable";
        request->done_ = true;
        return request;
    }
    Configure(*transfer, request->url_, timeoutSeconds);
    curl_multi_add_handle(transfers_->multi, transfer->easy);
    transfers_->active.push_back(std::move(transfer));
    return request;
}

void Web::BeginFrame(World&) {
    if (transfers_->active.empty()) return;
    int running = 0;
    if (CURLMcode result = curl_multi_perform(transfers_->multi, &running); result != CURLM_OK) {
        Log::Error(std::string("Web transfers stalled: ") + curl_multi_strerror(result));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto transfer = transfers_->Take(message->easy_handle);
        if (!transfer) continue;
        // The Transfer is destroyed at the end of this pass, which also invalidates message, so
        // everything needed is taken out before then. The body is kept even for an HTTP error.
        WebRequest& request = *transfer->request;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &request.status_);
        request.error_ = FailureOf(*transfer, message->data.result, request.status_);
        request.body_ = std::move(transfer->body);
        request.done_ = true;
    }
}

// The condition shares ownership, so the request outlives a caller that drops its own pointer.
WaitUntil WaitFor(std::shared_ptr<const WebRequest> request) {
    return WaitUntil{[request = std::move(request)] { return request->Done(); }};
}

}  // namespace rt
