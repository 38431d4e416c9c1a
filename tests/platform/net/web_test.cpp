// Web requests against a real HTTP server on the loopback interface, pumped by
// the world's frames the way the game pumps them.
#include "platform/net/web.hpp"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/behaviour.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

using namespace std::chrono_literals;

/// A loopback server whose "/slow" page answers only when released (or after five seconds).
class TestServer {
public:
    // Returns once the server accepts connections, so a test can send its first request at once.
    TestServer() {
        server_.set_tcp_nodelay(true);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such page", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
        // Chunked, so no length announces the size and only the bytes received can tell.
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            // The provider is called again and again with the number of bytes sent so far. A chunk
            // is still sent when that number equals the limit, so the total ends up above it;
            // testing with "less than" could stop exactly at the limit.
            r.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'x');
                if (offset <= Web::kMaxBodyBytes) return sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so Stop can take it and set the flag. If the flag is
            // already set, the wait returns at once.
            released_.wait_for(lock, 5s, [this] { return release_; });
            r.set_content("late", "text/plain");
        });
        // The system picks a free port, and it is known before the thread starts, so Url works as
        // soon as the constructor returns and test runs side by side do not clash.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server is stopped, so it gets a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~TestServer() { Stop(); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Stop() {
        // After the first call the thread is joined, so a further call does nothing. A test may
        // stop the server early and the destructor will still call this.
        if (!thread_.joinable()) return;
        {
            // The flag changes under the lock, so a handler cannot check it, miss the change and
            // then go to sleep past the notification.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        // Waiting handlers are woken before the server stops and the thread is joined; otherwise
        // the join could last until a slow page ran into its five seconds.
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class WebTest : public ::testing::Test {
protected:
    /// Runs frames about a millisecond apart, as a real loop would, until the request is done.
    bool RunUntilDone(const WebRequest& request) {
        return world.RunUntil(
            [&] {
                if (request.Done()) return true;
                // The pause sits in the condition, which is checked between frames, so the network
                // gets some real time and the frames do not spin through their budget.
                std::this_thread::sleep_for(1ms);
                return false;
            },
            5000);
    }

    // Members are destroyed in reverse order: the world goes first and ends its requests while the
    // server is still there.
    TestServer server;
    World world;
    Web& web = Web::Of(world);
};

TEST_F(WebTest, AnswersCarryStatusBodyAndError) {
    struct Case {
        const char* path;
        bool succeeded;
        long status;
        const char* body;
        const char* error;
    };
    // An answer with an error status still delivers its body, so a failed request can have both
    // text and an error.
    const Case cases[] = {
        {"/hello", true, 200, "hello", ""},
        {"/missing", false, 404, "no such page", "HTTP 404"},
        {"/moved", false, 302, "", "HTTP 302"},  // redirects are not followed
    };
    for (const Case& c : cases) {
        auto request = web.Get(server.Url(c.path), 2.0f);
        EXPECT_EQ(request->Url(), server.Url(c.path));
        ASSERT_TRUE(RunUntilDone(*request)) << c.path;
        EXPECT_EQ(request->Succeeded(), c.succeeded) << c.path;
        EXPECT_EQ(request->Status(), c.status) << c.path;
        EXPECT_EQ(request->Body(), c.body) << c.path;
        EXPECT_EQ(request->Error(), c.error) << c.path;
    }
    EXPECT_EQ(&Web::Of(world), &web);
}

TEST_F(WebTest, ATimeOutFailsTheRequestWhileFramesKeepRunning) {
    auto request = web.Get(server.Url("/slow"), 0.1f);
    // With frames about a millisecond apart, a time-out of 0.1 seconds leaves room for around a
    // hundred. Asking for 20 allows for a slow machine and still rules out a frame that blocks.
    const int firstFrame = world.Time().FrameCount();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // A frame that waited for the network would have taken the whole time-out.
    EXPECT_GE(world.Time().FrameCount() - firstFrame, 20);
}

TEST_F(WebTest, ARefusedConnectionFails) {
    // The address is taken while the server runs; after Stop nothing listens on that port, so the
    // connection itself fails and the status stays 0.
    const std::string url = server.Url("/hello");
    server.Stop();
    auto request = web.Get(url, 2.0f);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(WebTest, AnAnswerOverTheSizeLimitFails) {
    auto request = web.Get(server.Url("/huge"), 5.0f);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    // The time-out is generous, so the text of the error matters: it tells the size limit apart
    // from a transfer that was too slow.
    EXPECT_NE(request->Error().find("larger than"), std::string::npos) << request->Error();
}

TEST_F(WebTest, OnlyHttpUrlsAreFetched) {
    // A URL with another scheme still yields a request that finishes in the usual way, so callers
    // need no special case for it.
    auto request = web.Get("file:///etc/hostname", 2.0f);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_TRUE(request->Body().empty());
}

TEST_F(WebTest, UnfinishedRequestsAreCancelledWithTheirWorld) {
    // Declared outside the block: the shared pointer keeps the request readable after its world is
    // gone.
    std::shared_ptr<const WebRequest> request;
    {
        World shortLived;
        request = Web::Of(shortLived).Get(server.Url("/slow"), 5.0f);
        // A few frames let the transfer get under way, so that the world ends with a request in
        // progress.
        shortLived.RunFrames(3);
    }
    EXPECT_TRUE(request->Done());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "cancelled");
}

class Fetcher : public Behaviour {
public:
    std::shared_ptr<const WebRequest> request;
    bool doneWhenResumed = false;
    bool resumed = false;

    Routine Fetch() {
        // The member is read when the routine gets here, so it must be set before the routine is
        // started.
        co_await WaitFor(request);
        resumed = true;
        // Noted at the moment of resuming, because a check made later by the test could not show
        // that the routine came back too early.
        doneWhenResumed = request->Done();
    }
};

TEST_F(WebTest, ARoutineWaitsForItsRequest) {
    auto& fetcher = world.CreateObject("fetcher").AddComponent<Fetcher>();
    fetcher.request = web.Get(server.Url("/hello"), 2.0f);
    fetcher.StartRoutine(fetcher.Fetch());
    EXPECT_FALSE(fetcher.resumed);  // no frame has advanced the transfer yet
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Polls the routine and not the request, since the routine resumes in a frame of the
            // world and may do so after the transfer is done.
            std::this_thread::sleep_for(1ms);
            return fetcher.resumed;
        },
        5000));
    EXPECT_TRUE(fetcher.doneWhenResumed);
    EXPECT_EQ(fetcher.request->Body(), "hello");
}

}  // namespace
}  // namespace rt
