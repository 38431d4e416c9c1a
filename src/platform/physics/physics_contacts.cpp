/*
 * Turns Box2D's fixture callbacks into one enter and one exit per pair of colliders. BeginContact
 * and EndContact keep a count per pair in touching_ and append an Event to recorded_ when a pair
 * first touches or fully parts. Dispatch later walks those events in order and tells both sides.
 * Events hold handles, not pointers, so a collider destroyed in between resolves to null instead
 * of dangling.
 */
#include "platform/physics/physics_contacts.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <utility>

#include "platform/physics/collision2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_box2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace rt {
namespace {

Collider2D* ColliderAt(Handle handle) { return static_cast<Collider2D*>(HandleTable::Shared().Get(handle)); }

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    const Event event = Describe(*contact, true);
    // A car touching wall segments 1 and 2 counts 2 but records one enter; leaving segment 1
    // brings it to 1, leaving segment 2 to 0 and the exit.
    if (TouchingPair* pair = Find(event.a, event.b)) {
        ++pair->fixturePairs;
        return;
    }
    touching_.push_back({event.a, event.b, 1, event.trigger});
    recorded_.push_back(event);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Event event = Describe(*contact, false);
    TouchingPair* pair = Find(event.a, event.b);
    if (!pair || --pair->fixturePairs > 0) return;
    event.trigger = pair->trigger;  // what began as a trigger contact ends as one
    *pair = touching_.back();
    touching_.pop_back();
    recorded_.push_back(event);
}

ContactRecorder::Event ContactRecorder::Describe(b2Contact& contact, bool begins) {
    b2Fixture& fixtureA = *contact.GetFixtureA();
    b2Fixture& fixtureB = *contact.GetFixtureB();
    Event event;
    event.a = UnpackHandle(fixtureA.GetUserData().pointer);
    event.b = UnpackHandle(fixtureB.GetUserData().pointer);
    event.trigger = fixtureA.IsSensor() || fixtureB.IsSensor();
    event.begins = begins;
    event.velocityA = ToVec2(fixtureA.GetBody()->GetLinearVelocity());
    event.velocityB = ToVec2(fixtureB.GetBody()->GetLinearVelocity());
    // Exits and triggers keep a zero normal and no points.
    if (begins && !event.trigger) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        event.normal = ToVec2(manifold.normal);
        event.pointCount = contact.GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i) {
            event.points[static_cast<std::size_t>(i)] = ToVec2(manifold.points[i]);
        }
    }
    return event;
}

ContactRecorder::TouchingPair* ContactRecorder::Find(Handle a, Handle b) {
    for (TouchingPair& pair : touching_) {
        // Box2D may report the same two colliders in either order.
        if ((pair.a == a && pair.b == b) || (pair.a == b && pair.b == a)) return &pair;
    }
    return nullptr;
}

void ContactRecorder::Dispatch() {
    // Hooks can begin or end contacts, which append to recorded_; swapping first keeps the loop's
    // vector from growing under it.
    std::swap(recorded_, dispatching_);
    for (const Event& event : dispatching_) {
        DispatchSide(event, true);
        DispatchSide(event, false);
    }
    dispatching_.clear();
}

void ContactRecorder::DispatchSide(const Event& event, bool sideA) {
    Collider2D* own = ColliderAt(sideA ? event.a : event.b);
    Collider2D* other = ColliderAt(sideA ? event.b : event.a);
    if (!own || !other || !own->GetObject().ActiveInHierarchy()) return;
    CollectReceivers(*own);

    Collision2D collision;
    if (!event.trigger) {
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.ownCollider = own;
        collision.ownRigidbody = own->AttachedRigidbody();
        // Each side gets the normal pointing towards itself: if a lies left of b, the stored
        // normal is (1, 0), and a receives (-1, 0).
        collision.normal = sideA ? -event.normal : event.normal;
        collision.points = event.points;
        collision.pointCount = event.pointCount;
        // The other side's velocity minus its own, as both were when the contact was reported.
        // With a at (3, 0) and b at rest, a sees (-3, 0) and b sees (3, 0).
        collision.relativeVelocity = sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    }
    const Handle otherHandle = other->GetHandle();
    for (const Ref<Behaviour>& ref : receivers_) {
        Behaviour* receiver = ref.Get();
        // An earlier hook may have removed either side.
        if (!receiver || !receiver->IsActiveAndEnabled() || !ColliderAt(otherHandle)) continue;
        if (event.trigger) {
            event.begins ? receiver->OnTriggerEnter2D(*other) : receiver->OnTriggerExit2D(*other);
        } else {
            event.begins ? receiver->OnCollisionEnter2D(collision) : receiver->OnCollisionExit2D(collision);
        }
    }
}

void ContactRecorder::CollectReceivers(const Collider2D& collider) {
    receivers_.clear();
    auto addBehavioursOf = [this](const Object& object) {
        for (const auto& behaviour : object.Components()) receivers_.emplace_back(behaviour.get());
    };
    const Object& own = collider.GetObject();
    addBehavioursOf(own);
    const Rigidbody2D* body = collider.AttachedRigidbody();
    // A collider on the body's own object would otherwise have its behaviours called twice.
    if (body && &body->GetObject() != &own) addBehavioursOf(body->GetObject());
}

}  // namespace rt
