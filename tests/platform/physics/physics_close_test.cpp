// A world closing takes its physics down at once: bodies, hinges, colliders on
// bodies and on the ground, enabled and put away, all let go without touching
// what Box2D freed (the sanitizer build shows any that does), and the hooks of
// the objects leaving after may still use the physics.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

using rt::Vec2;

/// On its way out, asks the physics what stands where the post stood, and
/// gets a body and a collider of its own.
struct LeavingLast : rt::Behaviour {
    bool* asked = nullptr;
    void OnDestroy() override {
        rt::Physics2D& physics = rt::Physics2D::Of(GetWorld());
        physics.OverlapCircleFirst({4, 0}, 0.2f, rt::LayerMask::Everything());
        GetObject().AddComponent<rt::Rigidbody2D>();
        GetObject().AddComponent<rt::CircleCollider2D>(0.5f);
        *asked = true;
    }
};

TEST(PhysicsCloseTest, EverythingLetsGoAndTheLastHooksStillAsk) {
    bool lastHookAsked = false;
    {
        auto world = std::make_unique<rt::World>();
        world->SetHeadlessFrameSeconds(0.02f);
        rt::Physics2D& physics = rt::Physics2D::Of(*world);

        rt::Object& car = world->CreateObject("car");
        car.SetPosition({3, 0, 0});
        car.AddComponent<rt::Rigidbody2D>();
        car.AddComponent<rt::BoxCollider2D>(Vec2{0.5f, 1});
        rt::Object& pin = world->CreateObject("pin");
        pin.AddComponent<rt::HingeJoint2D>().SetConnectedBody(car.GetComponent<rt::Rigidbody2D>());

        rt::Object& road = world->CreateObject("road");
        for (int k = 0; k < 50; ++k) {
            rt::Object& wall = world->CreateObject("wall", &road);
            wall.SetPosition({static_cast<float>(k), -5, 0});
            wall.AddComponent<rt::EdgeCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}});
        }
        rt::Object& post = world->CreateObject("post");
        post.SetPosition({4, 0, 0});
        post.AddComponent<rt::CircleCollider2D>(0.5f);

        rt::Object& putAway = world->CreateObject("put away");
        putAway.AddComponent<rt::Rigidbody2D>();
        putAway.AddComponent<rt::BoxCollider2D>();
        world->RunFrames(3);
        putAway.SetActive(false);
        world->RunFrames(1);

        ASSERT_TRUE(pin.GetComponent<rt::HingeJoint2D>()->IsConnected());
        ASSERT_NE(physics.OverlapCircleFirst({4, 0}, 0.2f, rt::LayerMask::Everything()), nullptr);
        world->CreateObject("leaving last").AddComponent<LeavingLast>().asked = &lastHookAsked;
    }
    EXPECT_TRUE(lastHookAsked);
}

}  // namespace
