/*
 * Stores a hinge's settings and asks Physics2D to make or drop its joint. A Box2D joint takes its
 * bodies, anchor and collision flag at creation, so each setter ends in Reconnect.
 */
#include "platform/physics/hinge_joint2d.hpp"

#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace rt {

Rigidbody2D* HingeJoint2D::ConnectedBody() const { return connectedBody_.Get(); }

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Reconnect();
}

void HingeJoint2D::SetAnchor(Vec2 localPoint) {
    anchor_ = localPoint;
    Reconnect();
}

void HingeJoint2D::SetEnableCollision(bool collide) {
    enableCollision_ = collide;
    Reconnect();
}

void HingeJoint2D::OnEnable() { Physics2D::Of(GetWorld()).QueueConnection(*this); }

void HingeJoint2D::OnDisable() { Physics2D::Of(GetWorld()).Disconnect(*this); }

void HingeJoint2D::Reconnect() {
    // While disabled, the new value is just stored; OnEnable queues the hinge with it.
    if (!IsActiveAndEnabled()) return;
    Physics2D& physics = Physics2D::Of(GetWorld());
    physics.Disconnect(*this);
    physics.QueueConnection(*this);
}

}  // namespace rt
