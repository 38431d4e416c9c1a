// Events: handler order, removal, and changes to the handler list while the event runs.
#include "platform/core/signal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

class SignalTest : public ::testing::Test {
protected:
    /// A handler that notes its name and the value it was raised with.
    Signal<int>::Handler Note(std::string name) {
        return [this, name](int value) { calls.push_back(name + std::to_string(value)); };
    }

    Signal<int> signal;
    std::vector<std::string> calls;
};

TEST_F(SignalTest, HandlersRunInTheOrderAddedWithTheArguments) {
    signal.Add(Note("a"));
    signal.Add(Note("b"));
    signal.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(SignalTest, RemovedHandlerIsNotCalledAndUnknownIdsAreIgnored) {
    const auto a = signal.Add(Note("a"));
    signal.Add(Note("b"));
    signal.Remove(a);
    signal.Remove(a);
    signal.Remove(12345);
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));
}

TEST_F(SignalTest, HandlerRemovingItselfRunsOnceAndTheOthersStillRun) {
    Signal<int>::HandlerId self = 0;
    signal.Add(Note("a"));
    self = signal.Add([&](int value) {
        calls.push_back("once" + std::to_string(value));
        signal.Remove(self);
    });
    signal.Add(Note("c"));
    signal.Invoke(1);
    signal.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "once1", "c1", "a2", "c2"}));
}

TEST_F(SignalTest, HandlerRemovedByAnEarlierOneDuringARunIsSkipped) {
    Signal<int>::HandlerId later = 0;
    signal.Add([&](int) { signal.Remove(later); });
    later = signal.Add(Note("later"));
    signal.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SignalTest, HandlerAddedDuringARunWaitsForTheNextRun) {
    bool added = false;
    signal.Add([&](int) {
        if (added) return;
        added = true;
        // Enough new handlers that the list must grow while this one runs.
        for (int i = 0; i < 100; ++i) signal.Add(Note("new"));
    });
    signal.Invoke(1);
    EXPECT_TRUE(calls.empty());
    signal.Invoke(2);
    EXPECT_EQ(calls.size(), 100u);
}

TEST_F(SignalTest, NestedRunsCallEveryHandlerAndKeepRemovalsPending) {
    Signal<int>::HandlerId outer = 0;
    outer = signal.Add([&](int value) {
        calls.push_back("outer" + std::to_string(value));
        if (value == 1) {
            signal.Remove(outer);
            signal.Invoke(2);
        }
    });
    signal.Add(Note("b"));
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "b2", "b1"}));
}

}  // namespace
}  // namespace rt
