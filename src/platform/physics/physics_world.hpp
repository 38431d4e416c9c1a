#pragma once
// The world's 2D physics: one Box2D world, gravity off unless the game sets
// it. Each physics step, after every behaviour's FixedUpdate:
//   1  layer and placement changes reach the colliders' shapes; objects
//      moved by code are pushed to their bodies; waiting hinges connect
//   2  one Box2D step; contacts are only recorded meanwhile
//   3  dynamic and kinematic bodies write their place back to their objects
//   4  the recorded contact hooks are called
// Hooks never run inside the Box2D step, so they may add, remove, enable or
// disable bodies, colliders and hinges freely; the contacts that causes are
// told at the next step.
//
//   rt::Physics2D& physics = rt::Physics2D::Of(world);
//   const int guide = physics.Layers().Add("AIFlingGuide");
//   physics.Layers().IgnoreAllCollisions(guide);
//   std::array<rt::Collider2D*, 1> found{};
//   physics.OverlapCircle(car.Position().xy(), 0.5f, rt::LayerMask::Of(guide), found);

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics_layers.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world_system.hpp"

class b2Body;
class b2World;

namespace rt {

class Collider2D;
class ContactRecorder;
class HingeJoint2D;
class Object;
class Rigidbody2D;

class Physics2D : public WorldSystem {
public:
    /// The world's physics, added on first use.
    static Physics2D& Of(World& world);

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Units per second squared; none by default.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// Names and matrix; an object's Layer() indexes them. Changes reach
    /// the bodies at the next step.
    PhysicsLayers& Layers() { return layers_; }
    const PhysicsLayers& Layers() const { return layers_; }

    // Queries see every enabled collider, triggers included, on the mask's
    // layers whatever the matrix says, with bodies where the last step left
    // them. They allocate nothing.
    /// Fills `results` with up to its size colliders whose shape overlaps
    /// the circle, and returns how many.
    int OverlapCircle(Vec2 center, float radius, LayerMask mask, std::span<Collider2D*> results) const;
    Collider2D* OverlapCircleFirst(Vec2 center, float radius, LayerMask mask) const;
    /// A collider whose shape holds the point (edges hold none), or null.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask) const;

    void PhysicsStep(World& world, float stepSeconds) override;
    /// Drops the whole Box2D world at once: every collider, body and hinge
    /// lets go of its part, and the objects leaving after find nothing to
    /// take down one by one (Box2D finds a fixture to destroy by walking its
    /// body's list, so a long road taken down piece by piece costs its
    /// length squared). Queries find nothing from then on.
    void OnClose(World& world) override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class Rigidbody2D;
    class JointRelease;
    class LayerFilter;
    static void ForgetJoint(HingeJoint2D& hinge);

    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Bodies.
    void EnableBody(Rigidbody2D& body);
    void CreateBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// The body a thing on this object moves with: the nearest Rigidbody2D
    /// up the hierarchy that has made its body; null for the ground.
    static Rigidbody2D* BodyFor(const Object& object);
    b2Body& B2Body(Rigidbody2D* body) const;

    // Colliders.
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void ApplyMaterial(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void Refilter(Collider2D& collider);
    void RefreshCollider(Collider2D& collider, bool matrixChanged);
    void RebuildMovedOnGround();

    // Hinges.
    void QueueConnection(HingeJoint2D& hinge);
    void Disconnect(HingeJoint2D& hinge);
    void Connect(HingeJoint2D& hinge);

    void SyncBeforeStep(float stepSeconds);
    void MakeWorld();

    PhysicsLayers layers_;
    std::unique_ptr<LayerFilter> layerFilter_;
    std::unique_ptr<ContactRecorder> contacts_;
    std::unique_ptr<JointRelease> jointRelease_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Ref<HingeJoint2D>> waitingHinges_;
    std::vector<Collider2D*> scratch_;
    std::vector<Collider2D*> movedOnGround_;  // this step's, in attachment order
    std::uint32_t filteredRevision_ = 0;
};

}  // namespace rt
