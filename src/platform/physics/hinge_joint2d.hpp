#pragma once
// A hinge: pins a point of this object's body to the connected body (or to
// a fixed point in the world when there is none), so the connected body
// keeps the distance it had and can only turn about that point. The point
// is the anchor in this object's local space, fixed on both bodies where
// they stand when the hinge connects: at the first physics step after it is
// enabled or given a new connected body. This object's body is the nearest
// Rigidbody2D up its hierarchy, else the world.
//
// A car hooks and lets go of pins many times a race: connecting and
// releasing (disabling, deactivating, destroying or clearing the connected
// body) are cheap, and a hinge whose body goes away simply lets go.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

class b2Joint;

namespace rt {

class Rigidbody2D;

class HingeJoint2D : public Behaviour {
public:
    Rigidbody2D* ConnectedBody() const;
    /// Null holds this object's body to the world.
    void SetConnectedBody(Rigidbody2D* body);
    Vec2 Anchor() const { return anchor_; }
    void SetAnchor(Vec2 localPoint);
    /// Whether the two bodies still collide with each other (they do not by default).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool collide);

    /// The hinge holds now (from the first step after it connected).
    bool IsConnected() const { return joint_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics2D;

    void Reconnect();

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_;
    bool enableCollision_ = false;
    b2Joint* joint_ = nullptr;  // kept by Physics2D
};

}  // namespace rt
