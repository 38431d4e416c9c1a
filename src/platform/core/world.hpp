#pragma once
// The world: owns every scene object, runs the frame in the engine's order and
// answers the engine's find queries. One frame:
//   1-2  systems' BeginFrame (events, touches, web transfers)
//   3    physics steps owed by scaled time (capped): FixedUpdate hooks, then
//        the systems' PhysicsStep; frame time reads as the step length here
//   4    Update hooks, in creation order
//   5    routines resume
//   6    systems' Animate (tweens)
//   7    LateUpdate hooks
//   8    systems' Render (the world), then RenderOverlay (the UI)
//   9    end-of-frame routines
//   10   deferred destruction

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/template.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world the game runs in (the latest created that still exists).
    static World* Current();

    rt::Time& Time() { return time_; }
    const rt::Time& Time() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }

    // Objects.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    Object& Instantiate(const Template& tmpl, Object* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(Object& object);
    /// Destroys one behaviour at the end of the frame.
    void Destroy(Behaviour& behaviour);
    /// Destroys one behaviour now: it reads as absent and gets no more hooks.
    void DestroyImmediate(Behaviour& behaviour);
    std::size_t ObjectCount() const { return objects_.size(); }

    // Find queries; "active" means active in the hierarchy.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Behaviour* b : behaviours_) {
            if (!Findable(*b, includeInactive)) continue;
            if (auto* found = dynamic_cast<T*>(b)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (Behaviour* b : behaviours_) {
            if (!Findable(*b, includeInactive)) continue;
            if (auto* found = dynamic_cast<T*>(b)) result.push_back(found);
        }
        return result;
    }
    /// An object by name, or by a path from a root object ("Canvas/Panel").
    Object* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    std::vector<Object*> RootObjects() const;

    // Systems.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& system = *owned;
        systems_.push_back(std::move(owned));
        return system;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* found = dynamic_cast<T*>(s.get())) return found;
        }
        return nullptr;
    }

    // The loop.
    void RunFrame(float realSeconds);
    /// Headless frames of a fixed length.
    void RunFrames(int count);
    /// Runs headless frames until the condition holds; false if it never did.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    /// The frame's drawing alone (step 8), again: for a frame that ran
    /// without drawing and is wanted on screen after all.
    void Draw();
    float HeadlessFrameSeconds() const { return headlessFrameSeconds_; }
    void SetHeadlessFrameSeconds(float seconds) { headlessFrameSeconds_ = seconds; }

    void NotifyPause(bool paused);
    void NotifyQuit();

private:
    friend class Object;
    friend class Behaviour;

    static bool Findable(const Behaviour& b, bool includeInactive) {
        return !b.destroyed_ && (includeInactive || b.object_->ActiveInHierarchy());
    }

    void Register(Behaviour& behaviour, HookMask hooks);
    void Sync(Behaviour& behaviour);
    void SyncObject(Object& object);
    void OnHierarchyActivityChanged(Object& root);
    void QueueStart(Behaviour& behaviour);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunHooks(std::vector<Behaviour*>& list, void (Behaviour::*hook)());
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& action);
    void Retire(Behaviour& behaviour, bool detachFromObject);
    void RetireTree(Object& root);
    void DestroyTreeNow(Object& root);
    void FlushDestroyed();

    rt::Time time_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;

    std::vector<std::unique_ptr<Object>> objects_;    // creation order
    std::vector<Behaviour*> behaviours_;              // creation order
    std::vector<Behaviour*> fixedUpdateList_, updateList_, lateUpdateList_;
    std::vector<Behaviour*> startQueue_;
    std::vector<std::unique_ptr<Behaviour>> retired_;  // destroyed, freed at frame end
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Behaviour>> behaviourDestroyQueue_;
    std::vector<Behaviour*> building_;  // created inside Instantiate, woken at its end
    int buildDepth_ = 0;
    // The objects each activity change reaches, by how deep in other changes'
    // hooks it runs; kept from change to change, so showing and hiding pooled
    // copies allocates nothing once the lists have grown.
    struct ActivityChange {
        std::vector<Object*> objects;
        std::vector<Ref<Object>> refs;
    };
    std::deque<ActivityChange> activityChanges_;
    std::size_t activityDepth_ = 0;
    bool anyDestroyed_ = false;
    float headlessFrameSeconds_ = 1.0f / 60.0f;
    World* previous_ = nullptr;  // the world that was current before this one
};

}  // namespace rt
