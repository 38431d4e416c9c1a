#pragma once
// A piece of the runtime that takes part in the world's frame: input and web
// transfers at the start, physics after the behaviours' physics hooks,
// animation after the routines, drawing at the end.

namespace rt {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    /// Step 1-2 of the frame: platform events, input, web transfers.
    virtual void BeginFrame(World&) {}
    /// Within each physics step, after every behaviour's FixedUpdate.
    virtual void PhysicsStep(World&, float /*stepSeconds*/) {}
    /// After the routines resumed and before the late frame hooks.
    virtual void Animate(World&) {}
    /// After the late frame hooks: the world, camera by camera.
    virtual void Render(World&) {}
    /// After every system's Render: screen-space layers over the world (the UI).
    virtual void RenderOverlay(World&) {}
    virtual void OnPause(World&, bool /*paused*/) {}
    virtual void OnQuit(World&) {}
    /// The world is being destroyed: its objects go next (their hooks still
    /// run), then the systems. A system may let go of its own state at once
    /// here rather than piece by piece as each object leaves.
    virtual void OnClose(World&) {}
};

}  // namespace rt
