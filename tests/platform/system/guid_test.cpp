/*
 * Checks that new guids have the right form, do not repeat over thousands of draws, and depend
 * neither on the game's seedable random generator nor on the thread that asks. A small pattern
 * matcher does the form check.
 */
#include "platform/system/guid.hpp"

#include "platform/system/random.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <thread>
#include <unordered_set>

namespace rt {
namespace {

/// 'x' is any lower-case hex digit, 'y' one of the RFC 4122 variant digits 8, 9, a, b.
bool MatchesPattern(std::string_view guid) {
    constexpr std::string_view kPattern = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    // The length check comes first so that the pattern can be indexed with the guid's positions.
    if (guid.size() != kPattern.size()) return false;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        char c = guid[i];
        bool fits = kPattern[i] == 'x'   ? std::string_view("0123456789abcdef").find(c) != std::string_view::npos
                    : kPattern[i] == 'y' ? std::string_view("89ab").find(c) != std::string_view::npos
                                         : c == kPattern[i];
        if (!fits) return false;
    }
    return true;
}

TEST(GuidTest, ThousandsAreWellFormedAndDistinct) {
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 5000; ++i) {
        std::string guid = NewGuid();
        ASSERT_TRUE(MatchesPattern(guid)) << guid;
        ASSERT_TRUE(seen.insert(guid).second) << "repeated " << guid;
    }
}

TEST(GuidTest, SeedingTheGameRandomDoesNotRepeatThem) {
    Random::Shared().Seed(1);
    std::string first = NewGuid();
    // The generator is back in the state it had before the first guid, so guids drawn from it
    // would now be equal.
    Random::Shared().Seed(1);
    EXPECT_NE(NewGuid(), first);
}

TEST(GuidTest, ThreadsDrawDifferentGuids) {
    std::string fromThread;
    // Each thread is new and joined at once. A per-thread generator with a fixed seed would give
    // both the same first guid.
    std::thread([&] { fromThread = NewGuid(); }).join();
    std::string fromOtherThread;
    std::thread([&] { fromOtherThread = NewGuid(); }).join();
    EXPECT_NE(fromThread, fromOtherThread);
}

}  // namespace
}  // namespace rt
