/*
 * Owns a world's objects, takes its behaviours through their hooks and runs the frame. Register
 * puts a behaviour on the lists of the hooks it has, Sync wakes, enables or disables it as its
 * state changes, and RunPendingStarts calls Start ahead of its first physics or update hook.
 * Destroy only queues; FlushDestroyed, at the end of the frame, runs the last hooks, sweeps the
 * lists and then frees the memory, so the raw pointers in the lists hold through a frame.
 */
#include "platform/core/world.hpp"

#include <algorithm>

namespace rt {
namespace {

World* currentWorld = nullptr;

// Lists parents before children, depth first: a root with children A and B, where A holds A1,
// gives root, A, A1, B.
void CollectTree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (Object* child : root.Children()) CollectTree(*child, out);
}

}  // namespace

World::World() : previous_(currentWorld) { currentWorld = this; }

World::~World() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnClose(*this);
    for (Object* root : RootObjects()) DestroyTreeNow(*root);
    FlushDestroyed();
    if (currentWorld == this) currentWorld = previous_;
}

World* World::Current() { return currentWorld; }

// ---- objects ---------------------------------------------------------------

Object& World::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
    Object& object = *objects_.back();
    if (parent) object.SetParent(parent, false);
    return object;
}

Object& World::Instantiate(const Template& tmpl, Object* parent) {
    // A build function may call Instantiate itself. The inner call takes the depth to 2 and back
    // to 1 and wakes nothing; the outermost call wakes it all.
    ++buildDepth_;
    Object& root = tmpl.build(*this);
    if (parent) root.SetParent(parent, false);
    if (--buildDepth_ > 0) return root;
    // Every behaviour of the new tree exists now: wake them in creation order.
    std::vector<Behaviour*> built = std::move(building_);
    // Emptied before any hook runs, since an Awake may call Instantiate and fill the list again.
    building_.clear();
    // The marks come off the whole tree first, because Sync skips a marked behaviour and one Awake
    // may activate another.
    for (Behaviour* b : built) b->pendingBuild_ = false;
    for (Behaviour* b : built) Sync(*b);
    return root;
}

void World::Destroy(Object& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void World::Destroy(Behaviour& behaviour) {
    if (behaviour.destroyQueued_) return;
    behaviour.destroyQueued_ = true;
    behaviourDestroyQueue_.push_back(&behaviour);
}

// The hooks run before this returns, but the memory is kept in retired_ until FlushDestroyed,
// because the hook lists still point to the behaviour and the call may come from one of its own
// hooks.
void World::DestroyImmediate(Behaviour& behaviour) { Retire(behaviour, true); }

// ---- lifecycle -------------------------------------------------------------

void World::Register(Behaviour& behaviour, HookMask hooks) {
    behaviours_.push_back(&behaviour);
    if (hooks.fixedUpdate) fixedUpdateList_.push_back(&behaviour);
    if (hooks.update) updateList_.push_back(&behaviour);
    if (hooks.lateUpdate) lateUpdateList_.push_back(&behaviour);
    if (buildDepth_ > 0) {
        behaviour.pendingBuild_ = true;
        building_.push_back(&behaviour);
        return;
    }
    Sync(behaviour);
}

// Brings a behaviour's hooks in line with its state. Idempotent, so a hook
// that changes activity again while a subtree is being walked stays correct.
void World::Sync(Behaviour& b) {
    if (b.destroyed_ || b.pendingBuild_) return;
    const Object& object = *b.object_;
    if (object.ActiveInHierarchy() && !b.awoken_) {
        // Set before the call: Awake may change activity and lead back into Sync, which would then
        // call it a second time.
        b.awoken_ = true;
        b.Awake();
        if (b.destroyed_) return;
    }
    const bool wanted = b.enabled_ && object.ActiveInHierarchy();
    if (wanted && !b.enableNotified_) {
        b.enableNotified_ = true;
        b.OnEnable();
        if (!b.started_) QueueStart(b);
    } else if (!wanted && b.enableNotified_) {
        b.enableNotified_ = false;
        b.OnDisable();
    }
    if (!object.ActiveInHierarchy()) routines_.StopAllOwnedBy(b);
}

void World::SyncObject(Object& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) Sync(*object.components_[i]);
}

// A hook run here may change another tree's activity: that change takes the
// list one deeper, and this one goes on through its own.
void World::OnHierarchyActivityChanged(Object& root) {
    if (activityDepth_ == activityChanges_.size()) activityChanges_.emplace_back();
    ActivityChange& change = activityChanges_[activityDepth_++];
    change.objects.clear();
    root.UpdateActiveInHierarchy(change.objects);
    // Hooks may destroy objects further down the list, so it is walked through refs and the ones
    // gone are skipped.
    change.refs.assign(change.objects.begin(), change.objects.end());
    for (const Ref<Object>& ref : change.refs) {
        if (Object* object = ref.Get()) SyncObject(*object);
    }
    --activityDepth_;
}

void World::QueueStart(Behaviour& b) {
    if (b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

void World::RunPendingStarts() {
    while (!startQueue_.empty()) {
        std::vector<Behaviour*> batch = std::move(startQueue_);
        startQueue_.clear();
        for (Behaviour* b : batch) {
            b->startQueued_ = false;
            // One disabled since it was queued leaves the queue unstarted; Sync queues it again
            // the next time it is enabled.
            if (b->started_ || !b->IsActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void World::RunHooks(std::vector<Behaviour*>& list, void (Behaviour::*hook)()) {
    // Behaviours added by a hook join the list but wait for their Start.
    const std::size_t count = list.size();
    // Goes by index because a hook may append to the list and move its storage. Nothing is erased
    // before FlushDestroyed.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (b->started_ && b->IsActiveAndEnabled()) (b->*hook)();
    }
}

void World::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& action) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Unlike RunHooks this does not ask for started_, so a behaviour can be told of a pause or
        // quit before its Start.
        if (behaviours_[i]->IsActiveAndEnabled()) action(*behaviours_[i]);
    }
}

// ---- destruction -----------------------------------------------------------

void World::Retire(Behaviour& b, bool detachFromObject) {
    if (b.destroyed_) return;
    if (b.enableNotified_) {
        b.enableNotified_ = false;
        b.OnDisable();
    }
    routines_.StopAllOwnedBy(b);
    // Set before OnDestroy, so a hook that retires the behaviour again returns at the top and Sync
    // leaves it alone.
    b.destroyed_ = true;
    if (b.awoken_) b.OnDestroy();
    b.Release();
    anyDestroyed_ = true;
    // RetireTree passes false: it is walking components_ by index, and erasing here would make it
    // skip the next one.
    if (!detachFromObject) return;
    auto& components = b.object_->components_;
    auto owned = std::find_if(components.begin(), components.end(),
                              [&](const auto& c) { return c.get() == &b; });
    if (owned == components.end()) return;
    retired_.push_back(std::move(*owned));
    components.erase(owned);
}

void World::RetireTree(Object& root) {
    // Hooks may add children or behaviours while the tree goes; repeat until
    // a pass retires nothing new.
    bool retiredAny = true;
    while (retiredAny) {
        retiredAny = false;
        std::vector<Object*> tree;
        CollectTree(root, tree);
        for (Object* object : tree) {
            object->destroyQueued_ = true;
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Behaviour& b = *object->components_[i];
                if (b.destroyed_) continue;
                Retire(b, false);
                retiredAny = true;
            }
        }
    }
}

void World::DestroyTreeNow(Object& root) {
    // A queued object may already have gone with its parent's tree.
    if (!root.IsAlive()) return;
    RetireTree(root);
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    std::vector<Object*> tree;
    // Collected anew, since hooks may have added children. Release comes only after the hooks of
    // the whole tree have run.
    CollectTree(root, tree);
    for (Object* object : tree) object->Release();
    anyDestroyed_ = true;
}

void World::FlushDestroyed() {
    while (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()) {
        std::vector<Ref<Object>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<Object>& ref : objects) {
            if (Object* object = ref.Get()) DestroyTreeNow(*object);
        }
        std::vector<Ref<Behaviour>> behaviours = std::move(behaviourDestroyQueue_);
        behaviourDestroyQueue_.clear();
        for (const Ref<Behaviour>& ref : behaviours) {
            if (Behaviour* b = ref.Get()) Retire(*b, true);
        }
    }
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto dead = [](const Behaviour* b) { return b->destroyed_; };
    // The lists are swept first: dead reads each behaviour, so the memory must not be freed until
    // the pointers are out.
    for (auto* list : {&behaviours_, &fixedUpdateList_, &updateList_, &lateUpdateList_, &startQueue_}) {
        std::erase_if(*list, dead);
    }
    retired_.clear();
    std::erase_if(objects_, [](const auto& object) { return !object->IsAlive(); });
}

// ---- queries ---------------------------------------------------------------

Object* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    auto visible = [&](const Object& o) { return includeInactive || o.ActiveInHierarchy(); };
    // A path such as A/B/C takes a root named A and asks it for B/C. Roots may share a name, so a
    // miss goes on to the next.
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Object* root : RootObjects()) {
            if (root->Name() != rootName) continue;
            Object* found = root->Find(nameOrPath.substr(slash + 1));
            if (found && visible(*found)) return found;
        }
        return nullptr;
    }
    for (const auto& object : objects_) {
        // Released objects stay in objects_ until the sweep, hence the alive test. Among equal
        // names the one created first wins.
        if (object->IsAlive() && object->Name() == nameOrPath && visible(*object)) return object.get();
    }
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->IsAlive() && object->ActiveInHierarchy() && object->CompareTag(tag)) return object.get();
    }
    return nullptr;
}

std::vector<Object*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (object->IsAlive() && object->ActiveInHierarchy() && object->CompareTag(tag)) found.push_back(object.get());
    }
    return found;
}

std::vector<Object*> World::RootObjects() const {
    std::vector<Object*> roots;
    for (const auto& object : objects_) {
        if (object->IsAlive() && !object->Parent()) roots.push_back(object.get());
    }
    return roots;
}

// ---- the loop --------------------------------------------------------------

void World::RunPhysicsSteps() {
    const float step = time_.FixedDeltaTime();
    constexpr double kSlack = 1e-9;  // keeps 1/60 s frames from drifting a step late
    int steps = 0;
    // With steps of 0.02 s and frames of 1/60 s, the first frame owes 0.0167 and runs no step; the
    // second owes 0.0333, runs one and carries 0.0133 over. A frame of 1/3 s owes 16 steps but by
    // default runs 8.
    while (time_.physicsOwed_ + kSlack >= step && steps < time_.MaxPhysicsStepsPerFrame()) {
        time_.inPhysicsStep_ = true;
        RunPendingStarts();
        RunHooks(fixedUpdateList_, &Behaviour::FixedUpdate);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*this, step);
        time_.inPhysicsStep_ = false;
        time_.physicsOwed_ -= step;
        ++steps;
    }
    // A frame too long to catch up on drops the steps it could not run.
    if (time_.physicsOwed_ + kSlack >= step) time_.physicsOwed_ = 0;
}

void World::RunFrame(float realSeconds) {
    time_.BeginFrame(realSeconds);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
    RunPhysicsSteps();
    // Needed again because a frame may run no physics step, and the last step may have added
    // behaviours.
    RunPendingStarts();
    RunHooks(updateList_, &Behaviour::Update);
    routines_.ResumeFrame(time_);
    // Comes after Update and the routines and before LateUpdate, so LateUpdate sees where the
    // tweens have put things this frame.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(*this);
    RunHooks(lateUpdateList_, &Behaviour::LateUpdate);
    Draw();
    routines_.ResumeEndOfFrame(time_);
    FlushDestroyed();
}

void World::Draw() {
    // Every system finishes Render before the first overlay, so overlays are drawn after all of
    // the scene.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->RenderOverlay(*this);
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame(headlessFrameSeconds_);
}

bool World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrame(headlessFrameSeconds_);
    }
    // Tested once more after the last frame; with maxFrames 0 the condition is tested and no frame
    // runs.
    return condition();
}

void World::NotifyPause(bool paused) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPause(*this, paused);
    ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::NotifyQuit() {
    // Behaviours hear of quitting before the systems do; for a pause it is the other way round.
    ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnQuit(*this);
}

}  // namespace rt
