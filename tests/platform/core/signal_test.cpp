// Events: handler order, removal, and changes to the handler list while the event runs.
#include "platform/core/signal.hpp"

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

#include <string>
#include <vector>

namespace rt {
namespace {

// Handlers append to calls, so comparing that list checks at once who was called, with what value
// and in which order.
class SignalTest : public ::testing::Test {
protected:
    /// A handler that notes its name and the value it was raised with.
    Signal<int>::Handler Note(std::string name) {
        // The name is captured by value because the handler outlives this call; calls is reached
        // through this. Note("a") raised with 7 adds "a7".
        return [this, name](int value) { calls.push_back(name + std::to_string(value)); };
    }

    Signal<int> signal;
    std::vector<std::string> calls;
};

TEST_F(SignalTest, HandlersRunInTheOrderAddedWithTheArguments) {
    signal.AddUnowned(Note("a"));
    signal.AddUnowned(Note("b"));
    signal.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(SignalTest, RemovedHandlerIsNotCalledAndUnknownIdsAreIgnored) {
    const auto a = signal.AddUnowned(Note("a"));
    signal.AddUnowned(Note("b"));
    signal.Remove(a);
    // Removing the same id again and removing an id that was not handed out both do nothing, and b
    // keeps its place.
    signal.Remove(a);
    signal.Remove(12345);
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));
}

TEST_F(SignalTest, HandlerRemovingItselfRunsOnceAndTheOthersStillRun) {
    // The handler needs its own id, which exists only once AddUnowned has returned, so it is
    // captured by reference and filled in afterwards.
    Signal<int>::HandlerId self = 0;
    signal.AddUnowned(Note("a"));
    self = signal.AddUnowned([&](int value) {
        calls.push_back("once" + std::to_string(value));
        signal.Remove(self);
    });
    signal.AddUnowned(Note("c"));
    // The first run still reaches c after the removal in the middle of the list; the second run no
    // longer has "once".
    signal.Invoke(1);
    signal.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "once1", "c1", "a2", "c2"}));
}

TEST_F(SignalTest, HandlerRemovedByAnEarlierOneDuringARunIsSkipped) {
    Signal<int>::HandlerId later = 0;
    // later is still 0 when this handler is added; capturing it by reference lets the handler see
    // the id assigned on the next line.
    signal.AddUnowned([&](int) { signal.Remove(later); });
    later = signal.AddUnowned(Note("later"));
    signal.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SignalTest, HandlerAddedDuringARunWaitsForTheNextRun) {
    bool added = false;
    signal.AddUnowned([&](int) {
        // Without this check the second run would add another hundred handlers.
        if (added) return;
        added = true;
        // Enough new handlers that the list must grow while this one runs.
        for (int i = 0; i < 100; ++i) signal.AddUnowned(Note("new"));
    });
    signal.Invoke(1);
    EXPECT_TRUE(calls.empty());
    signal.Invoke(2);
    EXPECT_EQ(calls.size(), 100u);
}

TEST_F(SignalTest, NestedRunsCallEveryHandlerAndKeepRemovalsPending) {
    Signal<int>::HandlerId outer = 0;
    outer = signal.AddUnowned([&](int value) {
        calls.push_back("outer" + std::to_string(value));
        if (value == 1) {
            signal.Remove(outer);
            // The nested run starts after the removal, so it skips outer and calls only b with 2.
            // The first run then goes on to b with 1. Had the nested run closed the gap in the
            // list, the first run could miss b.
            signal.Invoke(2);
        }
    });
    signal.AddUnowned(Note("b"));
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "b2", "b1"}));
}

// ---- owners -------------------------------------------------------------------

class OwnedSignalTest : public SignalTest {
protected:
    // The world comes before the objects made in it, as members are built in order of declaration.
    // Being members of the derived class, they are destroyed before signal, which therefore
    // outlives the owners of its handlers.
    World world;
    Object& listener = world.CreateObject("Listener");
    Object& bystander = world.CreateObject("Bystander");
};

TEST_F(OwnedSignalTest, AHandlerWhoseOwnerWasDestroyedIsNotCalled) {
    signal.Add(listener, Note("listener"));
    signal.Add(bystander, Note("bystander"));
    world.Destroy(listener);
    // Destroy is followed by a frame before the signal is raised, so the owner is gone by then.
    // Nobody calls Remove: the signal itself notices that the owner has died.
    world.RunFrames(1);
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"bystander1"}));
    EXPECT_TRUE(signal.HasHandlers());
}

TEST_F(OwnedSignalTest, ABehaviourOwnerDestroyedDuringARunMissesTheRestOfIt) {
    Behaviour& owner = listener.AddComponent<Behaviour>();
    // This handler was added first, so in the first run the owner dies before its own handler's
    // turn comes.
    signal.Add(bystander, [&](int) { world.DestroyImmediate(owner); });
    signal.Add(owner, Note("owner"));
    signal.Invoke(1);
    signal.Invoke(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(signal.HasHandlers()) << "the bystander's handler is still there";
}

TEST_F(OwnedSignalTest, OnlyHandlersOfLivingOwnersCount) {
    EXPECT_FALSE(signal.HasHandlers());
    const auto id = signal.Add(listener, Note("listener"));
    EXPECT_TRUE(signal.HasHandlers());
    signal.Remove(id);
    EXPECT_FALSE(signal.HasHandlers());
    // Added again to check the other way a handler stops counting: once by Remove, and now by the
    // death of its owner.
    signal.Add(listener, Note("listener"));
    world.Destroy(listener);
    world.RunFrames(1);
    EXPECT_FALSE(signal.HasHandlers());
}

}  // namespace
}  // namespace rt
