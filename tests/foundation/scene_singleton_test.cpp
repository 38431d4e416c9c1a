// Scene singletons: look-up, registration at creation and Init once.
#include <gtest/gtest.h>

#include "foundation/scene_singleton.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"

namespace {

using rt::World;

// Registers at creation (the default creation step).
class Registering : public Quorvane::SceneSingleton<Registering> {
public:
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }
};

// Declares its own creation step, so only the look-up registers it.
class LookedUp : public Quorvane::SceneSingleton<LookedUp> {
public:
    static inline int inits = 0;
    void Awake() override {}

protected:
    void Init() override { ++inits; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    SceneSingletonTest() {
        // The counters are static and outlive each test's world, so they must start again from
        // zero here.
        Registering::inits = 0;
        LookedUp::inits = 0;
    }
    // Declared before the world, so it is destroyed after it and still captures errors logged
    // while the world is torn down.
    rt::testing::CapturedErrors errors;
    World world;
};

TEST_F(SceneSingletonTest, AbsentSingletonIsNoneAndNothingIsCreated) {
    const std::size_t before = world.ObjectCount();
    EXPECT_EQ(LookedUp::Instance(), nullptr);
    // The look-up only searches; it must not add an object to hold the missing singleton.
    EXPECT_EQ(world.ObjectCount(), before);
}

TEST_F(SceneSingletonTest, UnregisteredInstanceIsFoundAndInitialisedOnce) {
    auto& manager = world.CreateObject("manager").AddComponent<LookedUp>();
    EXPECT_EQ(LookedUp::inits, 0) << "its own creation step registers nothing";
    // The first look-up finds the component in the scene and runs Init. The second returns the
    // same instance without running it again, so the count stays at 1.
    EXPECT_EQ(LookedUp::Instance(), &manager);
    EXPECT_EQ(LookedUp::Instance(), &manager);
    EXPECT_EQ(LookedUp::inits, 1);
}

TEST_F(SceneSingletonTest, RegistersAtCreationAndInitsOnce) {
    auto& manager = world.CreateObject("manager").AddComponent<Registering>();
    // Init has already run inside AddComponent, before a look-up is made.
    EXPECT_EQ(Registering::inits, 1);
    EXPECT_EQ(Registering::Instance(), &manager);
    EXPECT_EQ(Registering::inits, 1);
}

TEST_F(SceneSingletonTest, SecondInstanceDestroysOnlyItsBehaviour) {
    auto& first = world.CreateObject("first").AddComponent<Registering>();
    rt::Object& secondObject = world.CreateObject("second");
    // The returned reference is deliberately not kept: the duplicate is gone from its object by
    // the next line, while the object itself lives on.
    secondObject.AddComponent<Registering>();
    EXPECT_EQ(secondObject.GetComponent<Registering>(), nullptr);
    EXPECT_TRUE(secondObject.IsAlive());
    EXPECT_EQ(Registering::Instance(), &first);
    EXPECT_EQ(errors.Lines(),
              (std::vector<std::string>{"Another instance of Registering is already exist! Destroying self..."}));
}

TEST_F(SceneSingletonTest, DestroyedInstanceCountsAsAbsentAndSuccessorInitsAgain) {
    auto& first = world.CreateObject("first").AddComponent<Registering>();
    world.Destroy(first.GetObject());
    // Destroy takes effect at the end of a frame, so one has to run before the look-up.
    world.RunFrame(0.01f);
    EXPECT_EQ(Registering::Instance(), nullptr);
    auto& second = world.CreateObject("second").AddComponent<Registering>();
    EXPECT_EQ(Registering::Instance(), &second);
    // Init runs once per registered instance, not once per class: one run for the first and one
    // for its successor.
    EXPECT_EQ(Registering::inits, 2);
}

TEST_F(SceneSingletonTest, LookUpSkipsInactiveObjects) {
    rt::Object& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    // The object is hidden before the component is added, so the component exists but sits on an
    // inactive object during the look-up.
    hidden.AddComponent<LookedUp>();
    EXPECT_EQ(LookedUp::Instance(), nullptr);
}

}  // namespace
