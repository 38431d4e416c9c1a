#pragma once
// A small physics scene for the physics tests: one physics step per frame,
// the game's layers, and quick ways to make bodies and colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"

namespace physics_test {

/// Writes down every contact hook it gets, as "Enter other" lines.
struct ContactLog : rt::Behaviour {
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    std::vector<rt::Collision2D> collisionDetails;

    void OnTriggerEnter2D(rt::Collider2D& other) override { triggers.push_back("Enter " + other.GetObject().Name()); }
    void OnTriggerExit2D(rt::Collider2D& other) override { triggers.push_back("Exit " + other.GetObject().Name()); }
    void OnCollisionEnter2D(const rt::Collision2D& collision) override { Note("Enter ", collision); }
    void OnCollisionExit2D(const rt::Collision2D& collision) override { Note("Exit ", collision); }

private:
    void Note(const char* what, const rt::Collision2D& collision) {
        collisions.push_back(what + collision.OtherObject().Name());
        collisionDetails.push_back(collision);
    }
};

/// Drives its body at a constant velocity, set every physics step as cars do.
struct Driver : rt::Behaviour {
    rt::Vec2 velocity;
    void FixedUpdate() override { GetObject().GetComponent<rt::Rigidbody2D>()->SetVelocity(velocity); }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() : physics(rt::Physics2D::Of(world)) {
        world.Time().SetFixedDeltaTime(kStep);
        world.SetHeadlessFrameSeconds(kStep);
        rt::PhysicsLayers& layers = physics.Layers();
        car = layers.Add("Car");
        overCar = layers.Add("OverCar");
        road = layers.Add("Road");
        overRoad = layers.Add("OverRoad");
        deathCar = layers.Add("DeathCar");
        flingGuide = layers.Add("AIFlingGuide");
        layers.SetLayerCollision(car, overRoad, false);
        layers.SetLayerCollision(overCar, road, false);
        for (int meetsNothing : {deathCar, flingGuide}) layers.IgnoreAllCollisions(meetsNothing);
    }

    rt::Object& Thing(const std::string& name, rt::Vec2 at, rt::Object* parent = nullptr) {
        rt::Object& object = world.CreateObject(name, parent);
        object.SetPosition({at, 0});
        return object;
    }
    rt::Object& Body(const std::string& name, rt::Vec2 at, rt::BodyType type = rt::BodyType::Dynamic) {
        rt::Object& object = Thing(name, at);
        object.AddComponent<rt::Rigidbody2D>().SetType(type);
        return object;
    }
    /// A dynamic 1 x 1 box that drives at `velocity`, with a contact log.
    rt::Object& Car(const std::string& name, rt::Vec2 at, rt::Vec2 velocity) {
        rt::Object& object = Body(name, at);
        object.AddComponent<rt::BoxCollider2D>();
        object.AddComponent<Driver>().velocity = velocity;
        object.AddComponent<ContactLog>();
        return object;
    }
    /// A static box on the ground (no body of its own), with a contact log.
    rt::Object& Block(const std::string& name, rt::Vec2 at, rt::Vec2 size, bool trigger = false) {
        rt::Object& object = Thing(name, at);
        object.AddComponent<rt::BoxCollider2D>(size).SetIsTrigger(trigger);
        object.AddComponent<ContactLog>();
        return object;
    }

    static ContactLog& Log(rt::Object& object) { return *object.GetComponent<ContactLog>(); }
    static rt::Rigidbody2D& Rb(rt::Object& object) { return *object.GetComponent<rt::Rigidbody2D>(); }
    void Steps(int count) { world.RunFrames(count); }
    rt::Collider2D* FoundAt(rt::Vec2 point, float radius = 0.05f) {
        return physics.OverlapCircleFirst(point, radius, rt::LayerMask::Everything());
    }

    rt::World world;
    rt::Physics2D& physics;
    int car = 0, overCar = 0, road = 0, overRoad = 0, deathCar = 0, flingGuide = 0;
};

}  // namespace physics_test
