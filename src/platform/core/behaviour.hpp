#pragma once
// A behaviour: a component of a scene object with the engine's lifecycle
// hooks. The world calls them in this order: Awake (created, once the object
// is first active), OnEnable, Start (before the first physics or frame hook),
// FixedUpdate (each physics step), Update (each frame), LateUpdate, OnDisable,
// OnDestroy.

#include <cstdint>

#include "platform/core/handle.hpp"
#include "platform/core/ref.hpp"

namespace rt {

class Object;
class World;
class Routine;
struct RoutineHandle;
class Collider2D;
struct Collision2D;
struct PointerEvent;

/// The pointer events the UI delivers, each to the nearest behaviour up the
/// hierarchy from the touched element that handles it.
enum class PointerEventKind : unsigned { Down = 1, BeginDrag = 2, Drag = 4, EndDrag = 8, Up = 16, Click = 32 };

class Behaviour : public Entity {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    /// Runs a routine owned by this behaviour: it runs at once up to its first
    /// wait, and ends when the owner is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact hooks, called on the behaviours of both objects after the physics step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Pointer hooks, called by the UI's event system.
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    /// Whether this behaviour's class overrides the hook of that event.
    bool HandlesPointer(PointerEventKind kind) const { return (pointerHooks_ & static_cast<unsigned>(kind)) != 0; }

private:
    friend class World;
    friend class Object;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable called and not yet matched by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool pendingBuild_ = false;  // created inside an Instantiate that is still building
    int routineCount_ = 0;
    unsigned pointerHooks_ = 0;  // PointerEventKind bits
};

}  // namespace rt
