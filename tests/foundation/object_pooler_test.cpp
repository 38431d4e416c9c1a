// The object pool: keys, growth, free copies and the return path.
#include <gtest/gtest.h>

#include "foundation/object_pooler.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"

namespace {

using Quorvane::ObjectPooler;
using Quorvane::ObjectPoolItem;
using Quorvane::PoolableObject;
using rt::World;

// Counts its callbacks so tests can check how often the pool runs them. Its kind string differs
// from the class name, and the pool's dictionary is keyed by the kind.
class Trail : public PoolableObject {
public:
    static std::string_view PoolKind() { return "WheelTrail"; }
    void Init() override { ++inits; }
    void CleanUp() override { ++cleanUps; }
    int inits = 0;
    int cleanUps = 0;
};

// A second kind with empty hooks, for requests the pool cannot satisfy: either no row has this
// kind, or the row's template carries a Trail instead.
class Gem : public PoolableObject {
public:
    static std::string_view PoolKind() { return "Gem"; }
    void Init() override {}
    void CleanUp() override {}
};

// The factory captures the name by value, so it stays valid after this function returns and can
// run once per copy. The world creates the object; the factory hands back a reference to its root.
rt::Template TrailTemplate(std::string name) {
    return {name, [name](World& w) -> rt::Object& {
                rt::Object& root = w.CreateObject(name);
                root.AddComponent<Trail>();
                return root;
            }};
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    // The rows go in before the first frame, because that frame is when the pooler starts and
    // builds its copies from them.
    ObjectPooler& MakePooler(std::vector<ObjectPoolItem> rows) {
        auto& pooler = world.CreateObject("Pooler").AddComponent<ObjectPooler>();
        pooler.ItemsToPool = std::move(rows);
        world.RunFrame(0.01f);  // the pool starts with the pooler
        return pooler;
    }

    // Counts the copies of a kind across its rows, in use or free.
    std::size_t CopiesOf(ObjectPooler& pooler, const char* kind) { return pooler.PoolDictionary[kind].size(); }

    // Declared before the world, so it is constructed first and destroyed after it.
    rt::testing::CapturedErrors errors;
    World world;
};

TEST_F(ObjectPoolerTest, StartMakesHiddenCopiesUnderThePooler) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 3, " 1 ")});
    ASSERT_EQ(CopiesOf(pooler, "WheelTrail"), 3u);
    for (const auto& copy : pooler.PooledObjects) {
        EXPECT_FALSE(copy->GetObject().ActiveSelf());
        EXPECT_EQ(copy->GetObject().Parent(), &pooler.GetObject());
        EXPECT_EQ(copy->Key, "1") << "keys are trimmed";
    }
}

TEST_F(ObjectPoolerTest, KeysPickTheirRowsAndEmptyKeyTakesAny) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("one"), 1, "1"),
                               ObjectPoolItem::Of<Trail>(TrailTemplate("two"), 1, "2")});
    // The requested key is trimmed like the row's own, so it matches "2". This also takes that
    // row's single copy, which leaves "one" for the keyless request that follows.
    Trail* two = pooler.GetPooledObject<Trail>("  2 ");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetObject().Name(), "two");
    Trail* any = pooler.GetPooledObject<Trail>();
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->GetObject().Name(), "one");
    EXPECT_EQ(pooler.GetPooledObject<Trail>("2"), nullptr) << "the only key-2 copy is in use";
}

TEST_F(ObjectPoolerTest, ExhaustedPoolGrowsOneCopyPerRequestOnlyWhenAllowed) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("fixed"), 1, "fixed", false),
                               ObjectPoolItem::Of<Trail>(TrailTemplate("grows"), 1, "grows", true)});
    ASSERT_NE(pooler.GetPooledObject<Trail>("fixed"), nullptr);
    // Comparing the world's object count catches a copy that was created and then withheld, which
    // the null result alone would not show.
    const std::size_t before = world.ObjectCount();
    EXPECT_EQ(pooler.GetPooledObject<Trail>("fixed"), nullptr);
    EXPECT_EQ(world.ObjectCount(), before) << "nothing is created for a row that may not grow";

    ASSERT_NE(pooler.GetPooledObject<Trail>("grows"), nullptr);
    // The rows start with one copy each and both are now in use, so successive requests bring the
    // total to 3, 4 and 5.
    for (std::size_t extra = 1; extra <= 3; ++extra) {
        ASSERT_NE(pooler.GetPooledObject<Trail>("grows"), nullptr);
        EXPECT_EQ(CopiesOf(pooler, "WheelTrail"), 2 + extra);
    }
}

// Both rows start with zero copies, which forces the request into growth. The second row could
// grow, but it is not tried.
TEST_F(ObjectPoolerTest, EmptyKeyGrowsThroughTheFirstRowOfTheKind) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("first"), 0, "a", false),
                               ObjectPoolItem::Of<Trail>(TrailTemplate("second"), 0, "b", true)});
    EXPECT_EQ(pooler.GetPooledObject<Trail>(), nullptr) << "the first row of the kind decides, and it may not grow";
}

// Being free depends on whether the copy is visible in the hierarchy, not on its own active flag.
// Hiding a car therefore releases the trail still attached to it, and the next request hands out
// the same copy without a Deactivate.
TEST_F(ObjectPoolerTest, ShownCopyUnderHiddenParentCountsAsFree) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 1)});
    Trail* copy = pooler.GetPooledObject<Trail>();
    ASSERT_NE(copy, nullptr);
    rt::Object& hiddenCar = world.CreateObject("car");
    hiddenCar.SetActive(false);
    copy->GetObject().SetParent(&hiddenCar);
    EXPECT_EQ(pooler.GetPooledObject<Trail>(), copy);
}

TEST_F(ObjectPoolerTest, ActivateInitsAndDeactivateNotifiesOnce) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 1)});
    rt::Object& car = world.CreateObject("car");
    Trail* copy = pooler.GetPooledObject<Trail>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetObject().ActiveSelf());
    EXPECT_EQ(copy->inits, 1);
    copy->GetObject().SetParent(&car);

    int notices = 0;
    copy->OnDeactivate = [&](PoolableObject& returned) {
        EXPECT_EQ(&returned, copy);
        ++notices;
    };
    // The second call finds the copy already returned: CleanUp runs again, so it must tolerate
    // repeats, but the listener is not told twice. The copy also leaves the car and goes back
    // under the pooler.
    copy->Deactivate();
    copy->Deactivate();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(copy->cleanUps, 2);
    EXPECT_FALSE(copy->GetObject().ActiveSelf());
    EXPECT_EQ(copy->GetObject().Parent(), &pooler.GetObject());
    EXPECT_TRUE(errors.Lines().empty());
}

// Returning a copy goes through Deactivate; switching its object off directly bypasses that path
// and logs exactly one error.
TEST_F(ObjectPoolerTest, HidingACopyDirectlyIsReported) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 1)});
    Trail* copy = pooler.GetPooledObject<Trail>();
    copy->GetObject().SetActive(false);
    EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!"}));
}

// Asking by kind string treats an unknown kind as an ordinary miss and stays silent. The typed
// request reports the same miss as a missing component.
TEST_F(ObjectPoolerTest, UnknownKindYieldsNoneAndTypedRequestLogs) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 1)});
    EXPECT_EQ(pooler.GetPooledObject("Nothing"), nullptr);
    EXPECT_TRUE(errors.Lines().empty());
    EXPECT_EQ(pooler.GetPooledObject<Gem>(), nullptr);
    EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"Component: Gem does not exist in PooledObject."}));
}

TEST_F(ObjectPoolerTest, CopyLackingTheAskedBehaviourGoesBackAtOnce) {
    // A row that claims the Gem kind but whose template carries a Trail.
    auto& pooler = MakePooler({{TrailTemplate("liar"), "Gem", 1, "", false}});
    // The row is found by its kind string, and only then does the component lookup fail. The copy
    // has to be released again, or the row would lose it for good.
    EXPECT_EQ(pooler.GetPooledObject<Gem>(), nullptr);
    EXPECT_EQ(errors.Lines().size(), 1u);
    EXPECT_FALSE(pooler.PooledObjects.front()->GetObject().ActiveSelf());
    EXPECT_FALSE(pooler.PooledObjects.front()->IsInUse());
}

TEST_F(ObjectPoolerTest, CallAllPooledObjectsReturnsEveryCopy) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 3)});
    rt::Object& car = world.CreateObject("car");
    // Two of the three copies are taken and moved to the car, so the sweep meets copies in use as
    // well as an idle one.
    for (int i = 0; i < 2; ++i) pooler.GetPooledObject<Trail>()->GetObject().SetParent(&car);
    ObjectPooler::CallAllPooledObjects(true);
    EXPECT_EQ(car.ChildCount(), 0u);
    for (const auto& copy : pooler.PooledObjects) {
        EXPECT_FALSE(copy->IsInUse());
        EXPECT_FALSE(copy->GetObject().ActiveSelf());
    }
}

// No frame runs after the component is added, so the return happens while it is being created.
TEST_F(ObjectPoolerTest, CleanerReturnsCopiesWhenCreated) {
    auto& pooler = MakePooler({ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 1)});
    Trail* copy = pooler.GetPooledObject<Trail>();
    world.CreateObject("cleaner").AddComponent<Quorvane::ObjectPoolerCleaner>();
    EXPECT_FALSE(copy->IsInUse());
}

// No frame has run, so the pooler has not started and its rows were set after it was added. The
// request itself has to bring the copies into being.
TEST_F(ObjectPoolerTest, RequestBeforeThePoolersStartStillFindsCopies) {
    auto& pooler = world.CreateObject("Pooler").AddComponent<ObjectPooler>();
    pooler.ItemsToPool = {ObjectPoolItem::Of<Trail>(TrailTemplate("trail"), 1)};
    EXPECT_NE(pooler.GetPooledObject<Trail>(), nullptr);
}

}  // namespace
