// Kills a process that is busy writing settings at random instants and checks
// that the file always reopens intact, holding values that were really written.

#include "platform/system/settings_store.hpp"

#include "support/captured_errors.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace rt {
namespace {

constexpr int kKills = 50;
constexpr int kMaxMicrosBeforeKill = 20'000;

/// The child's whole life: count up for ever, each number written to three keys.
/// Tells the parent once something of its own is on disk.
[[noreturn]] void CountUntilKilled(const std::filesystem::path& file, int readyPipe) {
    // A short interval has the background writer commit at random instants too.
    SettingsStore store(file, std::chrono::milliseconds(1));
    int counter = store.GetInt("counter");
    for (;;) {
        ++counter;
        // Written against the order the keys commit in, so a commit that lands
        // only in part leaves "counter" ahead of the others.
        store.SetString("counter as text", std::to_string(counter));
        store.SetFloat("counter as float", static_cast<float>(counter));
        store.SetInt("counter", counter);
        if (counter % 97 == 0) {
            store.Flush();
            if (readyPipe >= 0) {
                char ready = 1;
                if (write(readyPipe, &ready, 1) != 1) _exit(1);
                close(readyPipe);
                readyPipe = -1;
            }
        }
    }
}

/// Forks a counting child and returns once it has committed; -1 if it died first.
/// Forking is safe here because the test holds no threads: every store it
/// opens is gone before the next fork.
pid_t StartCounter(const std::filesystem::path& file) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        CountUntilKilled(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char ready = 0;
    bool committed = child > 0 && read(pipeEnds[0], &ready, 1) == 1;
    close(pipeEnds[0]);
    return committed ? child : -1;
}

int ParseInt(const std::string& text) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : -1;
}

TEST(SettingsStoreCrashTest, SurvivesBeingKilledAtAnyInstant) {
    testing::TempFolder folder("settings-crash");
    const auto file = SettingsStore::DefaultFile(folder.Path());
    std::mt19937 random(20'240'611);  // fixed so a failing run replays
    std::uniform_int_distribution<int> microsBeforeKill(0, kMaxMicrosBeforeKill);

    int lastCounter = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        pid_t child = StartCounter(file);
        ASSERT_GT(child, 0) << "the counting child died before it committed";
        std::this_thread::sleep_for(std::chrono::microseconds(microsBeforeKill(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        {
            testing::CapturedErrors errors;
            SettingsStore store(file);
            EXPECT_TRUE(errors.Lines().empty());
            ASSERT_TRUE(store.CheckIntegrity());

            // A commit may fall between the writes of one number, so the keys
            // written first may already hold the next number.
            int counter = store.GetInt("counter", -1);
            float asFloat = store.GetFloat("counter as float", -1);
            int asText = ParseInt(store.GetString("counter as text"));
            EXPECT_GT(counter, lastCounter) << "the child committed before it was killed";
            EXPECT_TRUE(asFloat == static_cast<float>(counter) || asFloat == static_cast<float>(counter + 1))
                << asFloat << " beside counter " << counter;
            EXPECT_TRUE(asText == counter || asText == counter + 1) << asText << " beside counter " << counter;
            EXPECT_GE(static_cast<float>(asText), asFloat) << "the text was written before the float";
            lastCounter = std::max(lastCounter, counter);
        }
    }
}

}  // namespace
}  // namespace rt
