#pragma once
// A physics body for its object. The body is made when the Rigidbody2D is
// first enabled, at the object's world position and rotation; it is
// simulated while the behaviour is enabled on an active object and set aside
// (not destroyed) otherwise, so a pooled copy comes back as it was. Colliders
// on the object and below it move with the body.
//
// Each physics step an object moved by code since the last step is put
// where the code put it (a dynamic body keeps its velocity), and after the
// step a dynamic or kinematic body writes its place back to the object.
// A static body only follows its object.

#include <cstdint>
#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

class b2Body;

namespace rt {

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Behaviour {
public:
    BodyType Type() const { return type_; }
    /// At any time: a wrecked car turns kinematic, a stopped one static.
    void SetType(BodyType type);

    /// Units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// A dynamic body's mass: the set one, or what its colliders' density
    /// gives while none is set. Other kinds report the set mass (0 if none).
    float Mass() const;
    /// Overrides the colliders' density (the shapes still spread the mass);
    /// 0 goes back to the density.
    void SetMass(float mass);
    /// Contacts no longer turn the body (code still can).
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// False while the body rests asleep, or before it exists.
    bool IsAwake() const;

    /// A kinematic body travels there during the next step, pushing what is
    /// in its way; any other body is placed there at once.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics2D;

    // Called by Physics2D around each step.
    void PushToBody(float stepSeconds);
    void PullFromBody();
    /// Puts the body where its object stands if code moved the object.
    void PushTransform();
    /// Box2D recomputes the mass from density after every shape or type change.
    void ApplyMass();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 0;  // 0: from the colliders' density
    bool freezeRotation_ = false;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    Vec2 velocity_;  // until the body exists
    float angularVelocity_ = 0;

    b2Body* body_ = nullptr;
    Vec2 writtenPosition_;  // the object's place as last read or written here
    float writtenRotation_ = 0;
    std::uint64_t writtenRevision_ = ~std::uint64_t{0};  // the object's transform revision then; none yet
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    Vec2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0;
    bool moving_ = false;
};

}  // namespace rt
