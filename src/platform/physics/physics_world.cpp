/*
 * Keeps one Box2D world in step with the runtime's bodies, colliders and hinges. Fixtures go on
 * the b2Body of the nearest Rigidbody2D above them, or on one static ground body when there is
 * none. PhysicsStep pushes outside changes in, steps, pulls results out and then dispatches
 * contacts. The components hold raw Box2D pointers, so a path that frees a body, fixture or joint
 * must also clear the pointers to it. Shapes are rebuilt when their placement against their body
 * changes, and merely refiltered when a layer does.
 */
#include "platform/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>

#include "platform/physics/collider2d.hpp"
#include "platform/physics/collider_shapes.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_box2d.hpp"
#include "platform/physics/physics_contacts.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

// Box2D 2.4 has 16 category bits, too few for 32 layers: a fixture's filter
// carries its layer's index instead, and LayerFilter reads the matrix.
constexpr uint16 kNoLayer = 0xFFFF;

// Layer 7 is stored as the number 7, not as bit 7. An index outside 0 to 31 becomes 0xFFFF, which
// the matrix also finds out of range, so it meets nothing.
b2Filter FilterFor(int layer) {
    b2Filter filter;
    filter.categoryBits = layer >= 0 && layer < PhysicsLayers::kCount ? static_cast<uint16>(layer) : kNoLayer;
    return filter;
}

}  // namespace

// Box2D removes a body's joints with it; the hinges that held them let go.
class Physics2D::JointRelease final : public b2DestructionListener {
public:
    // Box2D calls this for joints that fall with a body, not for those passed to DestroyJoint,
    // which is why Disconnect clears the pointer itself.
    void SayGoodbye(b2Joint* joint) override {
        if (HingeJoint2D* hinge = EntityFrom<HingeJoint2D>(joint->GetUserData().pointer)) ForgetJoint(*hinge);
    }
    // RemoveBody lets go of a body's fixtures before the body goes.
    void SayGoodbye(b2Fixture*) override {}
};

class Physics2D::LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsLayers& layers) : layers_(layers) {}
    // Replaces Box2D's default test entirely, so mask bits and group indices have no effect here.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return layers_.LayerCollision(a->GetFilterData().categoryBits, b->GetFilterData().categoryBits);
    }

private:
    const PhysicsLayers& layers_;
};

Physics2D& Physics2D::Of(World& world) {
    if (Physics2D* physics = world.GetSystem<Physics2D>()) return *physics;
    return world.AddSystem<Physics2D>();
}

Physics2D::Physics2D()
    : layerFilter_(std::make_unique<LayerFilter>(layers_)),
      contacts_(std::make_unique<ContactRecorder>()),
      jointRelease_(std::make_unique<JointRelease>()),
      filteredRevision_(layers_.Revision()) {
    MakeWorld();
}

// Defined here because unique_ptr needs the complete types to delete them. Members go in reverse
// order, so the b2World goes before the listeners and filter it points to.
Physics2D::~Physics2D() = default;

void Physics2D::MakeWorld() {
    // On a rebuild from OnClose the old world's gravity carries over; on the first call there is
    // no world to ask.
    const b2Vec2 gravity = world_ ? world_->GetGravity() : b2Vec2(0, 0);
    world_ = std::make_unique<b2World>(gravity);
    world_->SetContactFilter(layerFilter_.get());
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(jointRelease_.get());
    const b2BodyDef ground;  // static, at the origin
    ground_ = world_->CreateBody(&ground);
}

void Physics2D::OnClose(World&) {
    // Replacing the world frees its joints, bodies and fixtures without calling the destruction
    // listener, so every pointer into it is cleared by hand first. A later Disconnect or
    // DetachCollider then finds nothing to destroy.
    for (b2Joint* joint = world_->GetJointList(); joint; joint = joint->GetNext()) {
        if (HingeJoint2D* hinge = EntityFrom<HingeJoint2D>(joint->GetUserData().pointer)) ForgetJoint(*hinge);
    }
    for (Collider2D* collider : colliders_) collider->fixtures_.clear();
    for (Rigidbody2D* body : bodies_) body->body_ = nullptr;
    colliders_.clear();
    bodies_.clear();
    waitingHinges_.clear();
    // An empty world in its place, for whatever the leaving objects' hooks still ask.
    MakeWorld();
}

Vec2 Physics2D::Gravity() const { return ToVec2(world_->GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
    // Resting bodies would not notice otherwise.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

// ---- the step --------------------------------------------------------------

void Physics2D::PhysicsStep(World&, float stepSeconds) {
    SyncBeforeStep(stepSeconds);
    world_->Step(stepSeconds, kVelocityIterations, kPositionIterations);
    // Must come before Dispatch, so that hooks read the objects where this step left them.
    for (Rigidbody2D* body : bodies_) body->PullFromBody();
    contacts_->Dispatch();
}

void Physics2D::SyncBeforeStep(float stepSeconds) {
    // Compares a counter, not the matrix: three changes since the last step, say from 4 to 7, cost
    // one refilter pass.
    const bool matrixChanged = layers_.Revision() != filteredRevision_;
    filteredRevision_ = layers_.Revision();
    for (Rigidbody2D* body : bodies_) body->PushToBody(stepSeconds);
    movedOnGround_.clear();
    for (Collider2D* collider : colliders_) RefreshCollider(*collider, matrixChanged);
    RebuildMovedOnGround();
    // After the pushes, so hinges anchor where the bodies stand now.
    for (const Ref<HingeJoint2D>& waiting : waitingHinges_) {
        HingeJoint2D* hinge = waiting.Get();
        // A hinge destroyed or disabled while waiting is dropped here; Disconnect does not take it
        // out of the queue.
        if (hinge && hinge->IsActiveAndEnabled()) Connect(*hinge);
    }
    waitingHinges_.clear();
}

// ---- bodies ----------------------------------------------------------------

void Physics2D::EnableBody(Rigidbody2D& body) {
    // Disabling can leave the b2Body in place, so an existing one is switched back on instead of
    // being made again.
    if (!body.body_) {
        CreateBody(body);
        return;
    }
    // A pooled copy comes back where its object was put meanwhile.
    body.PushTransform();
    body.body_->SetEnabled(true);
    if (body.body_->GetType() != b2_staticBody) body.body_->SetAwake(true);
}

void Physics2D::CreateBody(Rigidbody2D& body) {
    const Object& object = body.GetObject();
    const Vec2 position = object.Position().xy();
    const float rotation = object.Rotation();
    b2BodyDef def;
    def.type = ToB2(body.type_);
    def.position = ToB2(position);
    // The runtime keeps angles in degrees and Box2D in radians: 90 becomes about 1.571.
    def.angle = rotation * kDegToRad;
    def.linearVelocity = ToB2(body.velocity_);
    def.angularVelocity = body.angularVelocity_ * kDegToRad;
    def.linearDamping = body.linearDrag_;
    def.angularDamping = body.angularDrag_;
    def.fixedRotation = body.freezeRotation_;
    def.gravityScale = body.gravityScale_;
    body.body_ = world_->CreateBody(&def);
    body.writtenPosition_ = position;
    body.writtenRotation_ = rotation;
    bodies_.push_back(&body);

    // Colliders enabled before the body joined the ground or a body further
    // up; they move to this one.
    scratch_.clear();
    object.GetComponentsInChildren(scratch_);
    for (Collider2D* collider : scratch_) {
        // BodyFor skips bodies without a b2Body, so this works only after body_ is set above.
        // Colliders under a nearer body of their own resolve to that one and stay put.
        if (collider->attached_ && BodyFor(collider->GetObject()) == &body) RebuildCollider(*collider);
    }
    body.ApplyMass();
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
    // The fixtures go with the body: their colliders let go of them first,
    // then join whatever carries them next.
    scratch_.clear();
    // A collider with five fixtures shows up five times in this list, but must be rebuilt once.
    for (b2Fixture* fixture = body.body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        Collider2D* collider = ColliderOf(*fixture);
        if (collider && std::find(scratch_.begin(), scratch_.end(), collider) == scratch_.end()) {
            scratch_.push_back(collider);
        }
    }
    // DestroyBody frees the fixtures, so pointers kept past it would dangle.
    for (Collider2D* collider : scratch_) collider->fixtures_.clear();
    world_->DestroyBody(body.body_);
    body.body_ = nullptr;
    std::erase(bodies_, &body);
    // With body_ now null, BodyFor passes this body by and finds the next one up, or the ground.
    for (Collider2D* collider : scratch_) BuildFixtures(*collider);
}

Rigidbody2D* Physics2D::BodyFor(const Object& object) {
    for (const Object* level = &object; level; level = level->Parent()) {
        Rigidbody2D* body = level->GetComponent<Rigidbody2D>();
        if (body && body->body_) return body;
    }
    return nullptr;
}

// A non-null body must already have its b2Body.
b2Body& Physics2D::B2Body(Rigidbody2D* body) const { return body ? *body->body_ : *ground_; }

// ---- colliders -------------------------------------------------------------

void Physics2D::AttachCollider(Collider2D& collider) {
    collider.attached_ = true;
    colliders_.push_back(&collider);
    BuildFixtures(collider);
}

void Physics2D::DetachCollider(Collider2D& collider) {
    // Makes a second detach harmless.
    if (!collider.attached_) return;
    DestroyFixtures(collider);
    collider.attached_ = false;
    collider.body_.Reset();
    std::erase(colliders_, &collider);
}

void Physics2D::RebuildCollider(Collider2D& collider) {
    DestroyFixtures(collider);
    BuildFixtures(collider);
}

void Physics2D::ApplyMaterial(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) {
        // SetDensity alone leaves the body's mass as it was; ResetMassData below recomputes it
        // from the fixtures.
        fixture->SetDensity(collider.density_);
        fixture->SetFriction(collider.friction_);
        fixture->SetRestitution(collider.bounciness_);
    }
    Rigidbody2D* host = collider.body_.Get();
    if (!host) return;
    host->body_->ResetMassData();
    host->ApplyMass();
}

void Physics2D::BuildFixtures(Collider2D& collider) {
    const Object& object = collider.GetObject();
    Rigidbody2D* host = BodyFor(object);
    const Object* hostObject = host ? &host->GetObject() : nullptr;
    b2FixtureDef settings;
    settings.friction = collider.friction_;
    settings.restitution = collider.bounciness_;
    settings.density = collider.density_;
    settings.isSensor = collider.isTrigger_;
    settings.filter = FilterFor(object.Layer());
    settings.userData.pointer = PackHandle(collider.GetHandle());
    // Shapes are placed in the body's frame, or the world's for the ground. A collider 2 to the
    // right of its unrotated, unscaled body sits at (2, 0) wherever the body goes.
    const Affine2 placement = Affine2::InFrameOf(object, hostObject).Translated(collider.offset_);
    ColliderShapes shapes(B2Body(host), settings, placement, collider.fixtures_);
    collider.AddShapes(shapes);
    collider.body_ = host;
    // This layer and the placement below are what RefreshCollider compares with to tell whether
    // the fixtures are out of date.
    collider.filteredLayer_ = object.Layer();
    collider.placement_.Record(object, hostObject);
    if (host) host->ApplyMass();
}

void Physics2D::DestroyFixtures(Collider2D& collider) {
    if (collider.fixtures_.empty()) return;
    // Asks the fixture for its body instead of calling BodyFor, whose answer may have changed if
    // the object was given a new parent.
    b2Body* body = collider.fixtures_.front()->GetBody();
    for (b2Fixture* fixture : collider.fixtures_) body->DestroyFixture(fixture);
    collider.fixtures_.clear();
    if (Rigidbody2D* host = collider.body_.Get()) host->ApplyMass();
}

void Physics2D::Refilter(Collider2D& collider) {
    const int layer = collider.GetObject().Layer();
    const b2Filter filter = FilterFor(layer);
    // SetFilterData also has Box2D recheck existing contacts and look for new pairs, so the change
    // takes hold without rebuilding.
    for (b2Fixture* fixture : collider.fixtures_) fixture->SetFilterData(filter);
    collider.filteredLayer_ = layer;
}

void Physics2D::RefreshCollider(Collider2D& collider, bool matrixChanged) {
    // Most colliders stand still: this skips looking up their body.
    const Object& object = collider.GetObject();
    if (!matrixChanged && collider.placement_.Unmoved(object) && collider.filteredLayer_ == object.Layer()) return;
    const Rigidbody2D* host = collider.body_.Get();
    if (!collider.placement_.Matches(collider.GetObject(), host ? &host->GetObject() : nullptr)) {
        if (host) {
            // Also brings in the current layer, since BuildFixtures sets the filter anew; hence no
            // Refilter in this branch.
            RebuildCollider(collider);
        } else {
            // Held back so that RebuildMovedOnGround can choose the order in which they are taken
            // down.
            movedOnGround_.push_back(&collider);
        }
    } else if (matrixChanged || collider.filteredLayer_ != collider.GetObject().Layer()) {
        Refilter(collider);
    }
}

// Box2D finds a fixture to destroy by walking its body's list from the
// newest. Every collider without a body shares the ground, so a road laid
// in one frame and moved into place would cost its length squared to
// rebuild one collider after another; taken down newest first, each one
// stands at the head of the list.
void Physics2D::RebuildMovedOnGround() {
    // With A, B and C attached in that order, the ground's list reads C, B, A, and so does this
    // loop. Building again in attachment order restores the same list for the next move.
    for (auto collider = movedOnGround_.rbegin(); collider != movedOnGround_.rend(); ++collider) {
        DestroyFixtures(**collider);
    }
    for (Collider2D* collider : movedOnGround_) BuildFixtures(*collider);
}

// ---- hinges ----------------------------------------------------------------

void Physics2D::QueueConnection(HingeJoint2D& hinge) { waitingHinges_.emplace_back(&hinge); }

void Physics2D::Disconnect(HingeJoint2D& hinge) {
    // Covers a hinge still waiting, and one whose joint already fell with a body.
    if (!hinge.joint_) return;
    world_->DestroyJoint(hinge.joint_);
    hinge.joint_ = nullptr;
}

void Physics2D::ForgetJoint(HingeJoint2D& hinge) { hinge.joint_ = nullptr; }

void Physics2D::Connect(HingeJoint2D& hinge) {
    // A hinge can be queued twice before a step, for instance by OnEnable and then SetAnchor; the
    // second entry ends here.
    if (hinge.joint_) return;
    Rigidbody2D* connected = hinge.connectedBody_.Get();
    // B2Body would dereference the missing b2Body.
    if (connected && !connected->body_) return;
    b2Body& own = B2Body(BodyFor(hinge.GetObject()));
    b2Body& other = B2Body(connected);
    // Box2D does not allow a joint between a body and itself. It comes up when neither side has a
    // body, as both then resolve to the ground.
    if (&own == &other) return;
    b2RevoluteJointDef def;
    // Initialize takes a world point and stores it in each body's frame: for unrotated bodies at
    // (2, 0) and (5, 0), a pin at (3, 0) becomes (1, 0) and (-2, 0).
    def.Initialize(&own, &other, ToB2(hinge.GetObject().TransformPoint({hinge.anchor_, 0}).xy()));
    def.collideConnected = hinge.enableCollision_;
    // A handle, so that a joint outliving its hinge resolves to null in JointRelease and OnClose.
    def.userData.pointer = PackHandle(hinge.GetHandle());
    hinge.joint_ = world_->CreateJoint(&def);
}

}  // namespace rt
