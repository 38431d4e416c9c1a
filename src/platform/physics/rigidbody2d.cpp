#include "platform/physics/rigidbody2d.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/physics/physics_box2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace rt {

void Rigidbody2D::SetType(BodyType type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    ApplyMass();
}

Vec2 Rigidbody2D::Velocity() const { return body_ ? ToVec2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (body_) {
        body_->SetLinearVelocity(ToB2(velocity));
    } else {
        velocity_ = velocity;
    }
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

float Rigidbody2D::Mass() const {
    return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, 0.0f);
    if (!body_) return;
    body_->ResetMassData();
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsEnabled() && body_->IsAwake(); }

void Rigidbody2D::MovePosition(Vec2 position) {
    if (type_ == BodyType::Kinematic) {
        movePosition_ = position;
        return;
    }
    Object& object = GetObject();
    object.SetPosition({position, object.Position().z});
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (type_ == BodyType::Kinematic) {
        moveRotation_ = degrees;
        return;
    }
    GetObject().SetRotation(degrees);
}

void Rigidbody2D::OnEnable() { Physics2D::Of(GetWorld()).EnableBody(*this); }

void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (body_) Physics2D::Of(GetWorld()).RemoveBody(*this);
}

void Rigidbody2D::PushToBody(float stepSeconds) {
    if (!body_->IsEnabled()) return;
    PushTransform();
    if (!movePosition_ && !moveRotation_) return;
    // The move is a velocity for one step, so the body sweeps there and
    // pushes what is in its way; its own velocity comes back after the step.
    // A move longer than Box2D sweeps in one step is a jump.
    const Vec2 travel = movePosition_.value_or(ToVec2(body_->GetPosition())) - ToVec2(body_->GetPosition());
    const float turn = moveRotation_ ? *moveRotation_ * kDegToRad - body_->GetAngle() : 0.0f;
    if (travel.Length() > b2_maxTranslation || std::abs(turn) > b2_maxRotation) {
        body_->SetTransform(body_->GetPosition() + ToB2(travel), body_->GetAngle() + turn);
    } else {
        velocityBeforeMove_ = ToVec2(body_->GetLinearVelocity());
        angularVelocityBeforeMove_ = body_->GetAngularVelocity();
        if (movePosition_) body_->SetLinearVelocity(ToB2(travel / stepSeconds));
        if (moveRotation_) body_->SetAngularVelocity(turn / stepSeconds);
        moving_ = true;
    }
    movePosition_.reset();
    moveRotation_.reset();
}

void Rigidbody2D::PullFromBody() {
    if (!body_->IsEnabled()) return;
    if (moving_) {
        body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
        body_->SetAngularVelocity(angularVelocityBeforeMove_);
        moving_ = false;
    }
    if (body_->GetType() == b2_staticBody || !body_->IsAwake()) return;
    Object& object = GetObject();
    const b2Vec2& position = body_->GetPosition();
    object.SetPosition({position.x, position.y, object.Position().z});
    object.SetRotation(body_->GetAngle() * kRadToDeg);
    // Read back rather than kept as written, so that rounding through the
    // parent's transform never reads as a move by code.
    writtenPosition_ = object.Position().xy();
    writtenRotation_ = object.Rotation();
    writtenRevision_ = object.TransformRevision();
}

void Rigidbody2D::PushTransform() {
    const Object& object = GetObject();
    // Unmoved since last read or written: nothing to work out through the parents.
    if (object.TransformRevision() == writtenRevision_) return;
    writtenRevision_ = object.TransformRevision();
    const Vec2 position = object.Position().xy();
    const float rotation = object.Rotation();
    if (position == writtenPosition_ && rotation == writtenRotation_) return;
    body_->SetTransform(ToB2(position), rotation * kDegToRad);
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    writtenPosition_ = position;
    writtenRotation_ = rotation;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || mass_ <= 0 || body_->GetType() != b2_dynamicBody) return;
    // Scaling keeps the spread of mass over the shapes (Box2D gives a body
    // without area a mass of 1, so there is always something to scale).
    b2MassData data;
    body_->GetMassData(&data);
    const float scale = mass_ / data.mass;
    data.mass = mass_;
    data.I *= scale;
    body_->SetMassData(&data);
}

}  // namespace rt
