#pragma once
// The shape of an object for the physics: the base of the box, circle,
// polygon and edge colliders. A collider joins the nearest Rigidbody2D up its
// hierarchy (its shapes placed where its object stands within that body's
// object), or the world's ground at its own world placement when there is
// none. It follows its object's scale, and enabling or disabling it (or its
// object) adds or removes its shapes. A trigger only reports what enters and
// leaves it; a solid collider also pushes back.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/physics/collider_placement.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

class b2Fixture;

namespace rt {

class ColliderShapes;
class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Where the shape's centre sits in the object's local space.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    /// Mass per unit area, for bodies whose mass is not set.
    float Density() const { return density_; }
    void SetDensity(float density);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    /// 0 stops dead, 1 bounces back at full speed.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body this collider moves with; null on the ground or while disabled.
    Rigidbody2D* AttachedRigidbody() const;
    /// Whether the point in world space lies inside the shape (edges hold none).
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// For the kinds' shape setters: the fixtures are rebuilt at once.
    void ShapeChanged();

private:
    friend class Physics2D;

    /// Adds this kind's shapes, in the object's local space about the offset.
    virtual void AddShapes(ColliderShapes& shapes) const = 0;
    void MaterialChanged();

    bool isTrigger_ = false;
    Vec2 offset_;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    // Kept by Physics2D while the collider takes part.
    bool attached_ = false;
    Ref<Rigidbody2D> body_;  // null: the ground
    std::vector<b2Fixture*> fixtures_;
    int filteredLayer_ = 0;
    PlacementStamp placement_;
};

}  // namespace rt
