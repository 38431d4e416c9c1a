/*
 * Passes a behaviour's requests on to the world that its object belongs to, which syncs enabled
 * state and runs routines.
 */
#include "platform/core/behaviour.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace rt {

World& Behaviour::GetWorld() const { return object_->GetWorld(); }

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again returns here, so the world syncs only on a real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GetWorld().Sync(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    World& world = GetWorld();
    return world.Routines().Start(*this, std::move(routine), world.Time());
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { GetWorld().Routines().StopAllOwnedBy(*this); }

}  // namespace rt
