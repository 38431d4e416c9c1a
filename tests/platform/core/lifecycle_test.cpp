// The order in which the world calls a behaviour's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "support/allocation_counter.hpp"

namespace {

using rt::Object;
using rt::World;

// Global so that recorders can reach the running fixture's log without being handed it. Null means
// that nothing is recorded.
std::vector<std::string>* journal = nullptr;

// Writes a line such as "r.Awake" for each hook it receives, so a test can compare the exact
// sequence across several objects.
class Recorder : public rt::Behaviour {
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label_ + "." + hook);
    }
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        journal = &log;
        world.Time().SetFixedDeltaTime(10);  // physics steps only where a test asks for them
    }
    // The world is destroyed after this body runs, so hooks called during its teardown must find
    // no journal.
    ~LifecycleTest() override { journal = nullptr; }

    // Hands over the lines and leaves the log empty, so each check sees only the hooks since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    // The step is as long as the frame, so exactly one FixedUpdate falls into it.
    world.Time().SetFixedDeltaTime(1.0f / 60.0f);
    Object& object = world.CreateObject("car");
    object.AddComponent<Recorder>();
    // Both hooks run inside AddComponent; Start waits for the next frame.
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));

    world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    object.SetActive(false);
    // OnDisable has already been called by the deactivation, so destroying the object adds only
    // OnDestroy, at the end of the next frame.
    world.Destroy(object);
    EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
    world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Take(), (Lines{"r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    Object& object = world.CreateObject("hidden");
    // Hidden before the component is added; otherwise Awake would run at once.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    world.RunFrames(2);
    EXPECT_TRUE(Take().empty());

    object.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r.Awake", "r.OnEnable"}));
    world.RunFrame(0.01f);
    EXPECT_EQ(Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButWaitsToStart) {
    Object& object = world.CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    // Drops the lines from adding and disabling, so the checks below cover only what comes later.
    Take();
    world.RunFrame(0.01f);
    EXPECT_TRUE(Take().empty());
    recorder.SetEnabled(true);
    world.RunFrame(0.01f);
    // OnEnable came from SetEnabled itself. Start follows in the frame, as the behaviour was
    // disabled for the whole of the one before.
    EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    Object& parent = world.CreateObject("parent");
    Object& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>("child");
    Take();
    parent.SetActive(false);
    // The child's own flag stays set; it is inactive only through its parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Take(), (Lines{"child.OnDisable"}));
    parent.SetActive(true);
    // Awake is not repeated: it runs once in a behaviour's life, while OnEnable follows each
    // activation.
    EXPECT_EQ(Take(), (Lines{"child.OnEnable"}));
}

// Pooled copies are shown and hidden all through a race.
TEST_F(LifecycleTest, ShowingAndHidingATreeAgainAllocatesNothing) {
    Object& copy = world.CreateObject("copy");
    world.CreateObject("wheel", &copy).AddComponent<Recorder>("wheel");
    copy.AddComponent<Recorder>("copy");
    // One round of hiding and showing goes uncounted, so storage that is set up once and then
    // reused does not matter.
    copy.SetActive(false);
    copy.SetActive(true);
    // Recording builds strings and grows the log, which would itself count as allocation.
    journal = nullptr;

    const long before = rt::testing::AllocationsOnThisThread();
    copy.SetActive(false);
    copy.SetActive(true);
    EXPECT_EQ(rt::testing::AllocationsOnThisThread() - before, 0);
}

// A hook that shows or hides another tree while a tree changes: each gets its
// hooks, the outer change going on where it was.
TEST_F(LifecycleTest, AHookMayShowOrHideAnotherTreeWhileATreeChanges) {
    struct HidesOther : rt::Behaviour {
        Object* other = nullptr;
        void OnDisable() override { other->SetActive(false); }
        void OnEnable() override {
            // OnEnable first runs inside AddComponent, before the test has set other.
            if (other) other->SetActive(true);
        }
    };
    Object& first = world.CreateObject("first");
    auto& hider = world.CreateObject("a", &first).AddComponent<HidesOther>();
    world.CreateObject("b", &first).AddComponent<Recorder>("b");
    Object& other = world.CreateObject("other");
    world.CreateObject("c", &other).AddComponent<Recorder>("c");
    hider.other = &other;
    Take();

    first.SetActive(false);
    // The hider comes before b in its tree, so c is disabled from within the hider's own hook, and
    // only then does the outer change go on to b.
    EXPECT_EQ(Take(), (Lines{"c.OnDisable", "b.OnDisable"}));
    first.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderHiddenParentDisables) {
    Object& hidden = world.CreateObject("pool");
    hidden.SetActive(false);
    Object& object = world.CreateObject("copy");
    object.AddComponent<Recorder>();
    Take();
    // The change of parent alone disables the behaviour, within the call and without a frame.
    object.SetParent(&hidden);
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Lines{"r.OnDisable"}));
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : rt::Behaviour {
        void Update() override {
            // The flag limits this to one recorder, however many frames run.
            if (!spawned) GetObject().AddComponent<Recorder>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    world.CreateObject("spawner").AddComponent<Spawner>();
    world.RunFrame(0.01f);
    // Awake and OnEnable run in the middle of Update, but the newcomer gets no LateUpdate in that
    // frame; its Start comes with the next one.
    EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable"}));
    world.RunFrame(0.01f);
    EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateWakesBehavioursOnlyWhenTreeIsComplete) {
    struct NeedsSibling : rt::Behaviour {
        // The wheel is created after this behaviour is added, so it can be found only if Awake is
        // held back until the builder has returned the whole tree.
        void Awake() override { sawSibling = GetObject().Find("wheel") != nullptr; }
        bool sawSibling = false;
    };
    rt::Template car{"Car", [](World& w) -> Object& {
                         Object& root = w.CreateObject("Car");
                         root.AddComponent<NeedsSibling>();
                         w.CreateObject("wheel", &root).AddComponent<Recorder>("wheel");
                         return root;
                     }};
    Object& copy = world.Instantiate(car);
    EXPECT_TRUE(copy.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(Take(), (Lines{"wheel.Awake", "wheel.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToFrameEnd) {
    Object& parent = world.CreateObject("parent");
    Object& child = world.CreateObject("child", &parent);
    child.AddComponent<Recorder>("child");
    // These handles turn false once their target is gone, unlike plain references, which would
    // dangle.
    rt::Ref<Object> parentRef = &parent;
    rt::Ref<Object> childRef = &child;
    rt::Ref<Recorder> recorderRef = child.GetComponent<Recorder>();
    Take();

    world.Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.IsBeingDestroyed());
    // The doomed tree still lives through this frame, so the child gets Start, Update and
    // LateUpdate before OnDisable and OnDestroy.
    world.RunFrame(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(Take(), (Lines{"child.Start", "child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateOfBehaviourKeepsObject) {
    Object& object = world.CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>();
    rt::Ref<Recorder> ref = &recorder;
    Take();
    // Both closing hooks run within the call, and the handle is empty straight after it. The
    // frames below show that no hook is left pending.
    world.DestroyImmediate(recorder);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    world.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(LifecycleTest, StaleHandleNeverReachesReusedSlot) {
    rt::Ref<Object> stale = &world.CreateObject("first");
    world.Destroy(*stale);
    world.RunFrame(0.01f);
    // The new object may take over the storage of the first, but the old handle must stay empty
    // and not resolve to it.
    Object& second = world.CreateObject("second");
    EXPECT_FALSE(stale);
    EXPECT_NE(stale.Get(), &second);
}

TEST_F(LifecycleTest, HooksSeeEachOtherInCreationOrder) {
    world.CreateObject("a").AddComponent<Recorder>("a");
    world.CreateObject("b").AddComponent<Recorder>("b");
    Take();
    world.RunFrame(0.01f);
    // Each hook runs for both objects before the next hook begins, so b.Start comes before
    // a.Update and an Update can count on both having started.
    EXPECT_EQ(Take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

}  // namespace

namespace {

// The bodies are empty because only the fact of overriding matters here.
struct Clickable : rt::Behaviour {
    void OnPointerClick(const rt::PointerEvent&) override {}
};
struct Draggable : Clickable {
    void OnDrag(const rt::PointerEvent&) override {}
};

// Asks each behaviour which pointer events its class handles. The answer follows from the hooks
// the class overrides, so the plain Behaviour handles none of those asked about.
TEST(PointerHooks, EachClassKnowsWhichItHandles) {
    World world;
    Object& object = world.CreateObject("button");
    const auto& clickable = object.AddComponent<Clickable>();
    const auto& draggable = object.AddComponent<Draggable>();
    const auto& plain = object.AddComponent<rt::Behaviour>();
    EXPECT_TRUE(clickable.HandlesPointer(rt::PointerEventKind::Click));
    EXPECT_FALSE(clickable.HandlesPointer(rt::PointerEventKind::Drag));
    EXPECT_TRUE(draggable.HandlesPointer(rt::PointerEventKind::Click)) << "inherited overrides count";
    EXPECT_TRUE(draggable.HandlesPointer(rt::PointerEventKind::Drag));
    EXPECT_FALSE(plain.HandlesPointer(rt::PointerEventKind::Down));
}

}  // namespace
