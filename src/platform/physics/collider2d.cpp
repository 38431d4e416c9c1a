/*
 * Joins a collider to Physics2D while it is enabled and passes on changes to its settings. A new
 * shape, offset or trigger flag rebuilds the fixtures; density, friction and bounciness go through
 * ApplyMaterial instead. While the collider is detached, the setters only store the value.
 */
#include "platform/physics/collider2d.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/physics_box2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace rt {

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged value returns early, which spares a rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    MaterialChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    MaterialChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    MaterialChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return attached_ ? body_.Get() : nullptr; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* fixture : fixtures_) {
        // Fixtures of a disabled body do not count, though they still exist.
        if (fixture->GetBody()->IsEnabled() && fixture->TestPoint(ToB2(worldPoint))) return true;
    }
    return false;
}

void Collider2D::OnEnable() { Physics2D::Of(GetWorld()).AttachCollider(*this); }

void Collider2D::OnDisable() { Physics2D::Of(GetWorld()).DetachCollider(*this); }

void Collider2D::ShapeChanged() {
    if (attached_) Physics2D::Of(GetWorld()).RebuildCollider(*this);
}

void Collider2D::MaterialChanged() {
    if (attached_) Physics2D::Of(GetWorld()).ApplyMaterial(*this);
}

}  // namespace rt
