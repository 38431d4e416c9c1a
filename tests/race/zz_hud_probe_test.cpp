/*
 * Drives a car at walls and prints how it fares, for a person to read rather than for gtest to
 * judge. Wall lays an edge between two points with the road's tag and layer, and each test then
 * steps the world a frame at a time until IsDeath is set or the frame limit is reached, 120 frames
 * straight on and 300 in the swing.
 */
#include <gtest/gtest.h>
#include "platform/edge_collider2d.hpp"
#include "platform/physics_world.hpp"
#include "race_test_world.hpp"
namespace race_test { namespace {
class HudProbe : public RaceTest {
protected:
    void Wall(rt::Vec2 a, rt::Vec2 b) {
        rt::Object& wall = world.CreateObject("Wall");
        wall.SetTag("RoadWall");
        wall.SetLayer(rt::Physics2D::Of(world).Layers().IndexOf("Road"));
        wall.AddComponent<rt::EdgeCollider2D>(std::vector<rt::Vec2>{a, b});
    }
};
TEST_F(HudProbe, StraightIntoWall) {
    Wall({-5, 3}, {5, 3});
    Car& car = TakeCar(false, {0, 0});
    for (int i = 0; i < 120 && !car.IsDeath; ++i) Frames(1);
    printf("straight: dead=%d y=%.2f\n", car.IsDeath, car.GetObject().Position().y);
}
TEST_F(HudProbe, SwingThroughWall) {
    TestSegment& turn = Turn({8, 0});
    Wall({6, 5}, {6, 12});
    Car& car = TakeCar(false, {0, 0});
    car.SetLastPinRoad(&turn);
    DriverOf(car).hold = true;
    for (int i = 0; i < 300 && !car.IsDeath; ++i) {
        Frames(1);
        if (i % 10 == 0) printf("t=%d at=(%.2f,%.2f) swing=%d dead=%d\n", i, car.GetObject().Position().x, car.GetObject().Position().y, car.IsRotationStarted(), car.IsDeath);
    }
    printf("swing: dead=%d at=(%.2f,%.2f)\n", car.IsDeath, car.GetObject().Position().x, car.GetObject().Position().y);
}
}}
