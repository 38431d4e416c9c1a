#pragma once
// Contacts between colliders. During the step Box2D reports fixture pairs
// that begin and stop touching; the recorder only writes them down, folding
// the fixture pairs of two colliders into one contact (a car sliding along
// a chain of wall segments touches the wall once). After the step, with the
// bodies written back, Dispatch calls the trigger or collision hooks on both
// sides. Contacts that end outside the step (a collider disabled or a body
// removed by code) are told at the next dispatch.

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {

class Behaviour;
class Collider2D;
class Object;

class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Calls the hooks of every contact recorded so far, on the behaviours of
    /// each collider's object and of its body's object. Sides whose collider
    /// is gone, or whose object was destroyed or deactivated meanwhile, are
    /// skipped; contacts that the hooks cause wait for the next dispatch.
    void Dispatch();

private:
    struct Event {
        Handle a, b;  // the colliders, in Box2D's order
        bool trigger = false;
        bool begins = false;
        Vec2 normal;  // from a towards b
        std::array<Vec2, 2> points{};
        int pointCount = 0;
        Vec2 velocityA, velocityB;
    };
    struct TouchingPair {
        Handle a, b;
        int fixturePairs = 0;
        bool trigger = false;
    };

    static Event Describe(b2Contact& contact, bool begins);
    TouchingPair* Find(Handle a, Handle b);
    void DispatchSide(const Event& event, bool sideA);
    void CollectReceivers(const Collider2D& collider);

    std::vector<TouchingPair> touching_;
    std::vector<Event> recorded_;
    std::vector<Event> dispatching_;
    std::vector<Ref<Behaviour>> receivers_;
};

}  // namespace rt
