// The swing round a pin: a hinge holds the car at the distance it had when it
// hooked while the car steers along the tangent, and letting go sends it off
// straight along that tangent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/hinge_joint2d.hpp"
#include "physics_fixture.hpp"

namespace {

using physics_test::PhysicsTest;
using rt::Vec2;

/// Steers its body counter-clockwise round a point, as a holding car does.
struct Swinger : rt::Behaviour {
    Vec2 around;
    float speed = 5;
    bool holding = true;
    void FixedUpdate() override {
        if (!holding) return;
        const Vec2 out = GetObject().Position().xy() - around;
        GetObject().GetComponent<rt::Rigidbody2D>()->SetVelocity(Vec2{-out.y, out.x}.Normalized() * speed);
    }
};

class HingeTest : public PhysicsTest {
protected:
    HingeTest() : pin(Thing("pin", {0, 0})), carObject(Body("car", {3, 0})) {
        carObject.AddComponent<rt::BoxCollider2D>(Vec2{0.5f, 1});
        swinger = &carObject.AddComponent<Swinger>();
        hinge = &pin.AddComponent<rt::HingeJoint2D>();
    }

    float Radius() const { return (carObject.Position().xy() - swinger->around).Length(); }
    /// The largest distance from `radius` over that many steps.
    float WorstDrift(float radius, int steps) {
        float worst = 0;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            worst = std::max(worst, std::abs(Radius() - radius));
        }
        return worst;
    }
    void Release() {
        hinge->SetEnabled(false);
        swinger->holding = false;
    }

    rt::Object& pin;
    rt::Object& carObject;
    Swinger* swinger = nullptr;
    rt::HingeJoint2D* hinge = nullptr;
};

TEST_F(HingeTest, SwingKeepsTheDistanceTheCarHookedAt) {
    hinge->SetConnectedBody(&Rb(carObject));
    EXPECT_FALSE(hinge->IsConnected());  // it hooks at the next step
    EXPECT_EQ(hinge->ConnectedBody(), &Rb(carObject));

    EXPECT_LT(WorstDrift(3, 100), 0.02f);  // two seconds, over half a turn

    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_LT(carObject.Position().x, -2.5f);
}

TEST_F(HingeTest, LettingGoSendsTheCarAlongItsTangent) {
    hinge->SetConnectedBody(&Rb(carObject));
    Steps(40);
    const Vec2 releasedAt = carObject.Position().xy();
    const Vec2 velocity = Rb(carObject).Velocity();
    const Vec2 out = (releasedAt - swinger->around).Normalized();
    // Along the tangent where the last step began, a step's turn (1/30 rad) behind.
    EXPECT_NEAR(rt::Dot(velocity.Normalized(), out), 0, 0.04f);

    Release();
    Steps(25);

    EXPECT_FALSE(hinge->IsConnected());
    const Vec2 travelled = carObject.Position().xy() - releasedAt;
    EXPECT_GT(rt::Dot(travelled.Normalized(), velocity.Normalized()), 0.999f);
    EXPECT_NEAR(travelled.Length(), velocity.Length() * 0.5f, 0.05f);
    EXPECT_GT(Radius(), 3.5f);
}

TEST_F(HingeTest, EveryHookHoldsTheDistanceOfThatMoment) {
    for (int turn = 0; turn < 20; ++turn) {
        Release();
        Steps(3);  // flies out a little further each time
        const float hookedAt = Radius();
        hinge->SetEnabled(true);
        hinge->SetConnectedBody(&Rb(carObject));
        swinger->holding = true;
        EXPECT_LT(WorstDrift(hookedAt, 10), 0.02f) << "turn " << turn;
        ASSERT_TRUE(hinge->IsConnected());
    }
}

TEST_F(HingeTest, AnchorIsAPointInTheHingeObjectsBody) {
    rt::Object& roadObject = Body("road", {-5, 0}, rt::BodyType::Static);
    pin.SetParent(&roadObject);
    hinge->SetAnchor({1, 0});
    swinger->around = {1, 0};
    hinge->SetConnectedBody(&Rb(carObject));
    EXPECT_LT(WorstDrift(2, 50), 0.02f);
}

TEST_F(HingeTest, PooledHingeComesBackEmptyAndHooksAgain) {
    hinge->SetConnectedBody(&Rb(carObject));
    Steps(5);
    pin.SetActive(false);  // back to the pool
    EXPECT_FALSE(hinge->IsConnected());
    hinge->SetConnectedBody(nullptr);

    pin.SetActive(true);  // out again, held to nothing but the world
    Steps(1);
    EXPECT_FALSE(hinge->IsConnected());
    hinge->SetConnectedBody(&Rb(carObject));
    const float hookedAt = Radius();
    EXPECT_LT(WorstDrift(hookedAt, 20), 0.02f);
    EXPECT_TRUE(hinge->IsConnected());
}

TEST_F(HingeTest, HingeLetsGoWhenEitherEndGoes) {
    hinge->SetConnectedBody(&Rb(carObject));
    Steps(5);
    world.Destroy(carObject);
    Steps(1);
    EXPECT_FALSE(hinge->IsConnected());
    EXPECT_EQ(hinge->ConnectedBody(), nullptr);
    Steps(5);

    rt::Object& other = Body("other", {0, 3});
    other.AddComponent<rt::BoxCollider2D>();
    hinge->SetConnectedBody(&Rb(other));
    Steps(1);
    ASSERT_TRUE(hinge->IsConnected());
    world.DestroyImmediate(*hinge);
    Rb(other).SetVelocity({0, 5});
    Steps(10);
    EXPECT_NEAR(other.Position().y, 4, 1e-3f);  // free to fly straight out
}

}  // namespace
