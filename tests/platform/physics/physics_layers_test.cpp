// Physics layers: names, the collision matrix, and what the matrix lets meet
// in the world (the queries see past it).
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics_layers.hpp"
#include "physics_fixture.hpp"

namespace {

using physics_test::Lines;
using physics_test::PhysicsTest;
using rt::LayerMask;
using rt::PhysicsLayers;

// Default already holds index 0, so the first added name gets 1. Adding "Car" a second time
// returns the index it has and uses up no further slot.
TEST(PhysicsLayersTest, NamesTakeTheLowestFreeIndexOnce) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.NameOf(PhysicsLayers::kDefault), "Default");
    EXPECT_EQ(layers.Add("Car"), 1);
    EXPECT_EQ(layers.Add("Road"), 2);
    EXPECT_EQ(layers.Add("Car"), 1);
    EXPECT_EQ(layers.IndexOf("Road"), 2);
    EXPECT_EQ(layers.IndexOf("Nowhere"), -1);
    EXPECT_EQ(layers.IndexOf(""), -1);
    EXPECT_EQ(layers.NameOf(7), "");
    EXPECT_EQ(layers.NameOf(-1), "");
    EXPECT_EQ(layers.NameOf(32), "");
}

// The loop fills indices 1 to 31, since Default occupies 0. With all 32 slots taken, Add reports
// failure with -1 and the last name stays where it was.
TEST(PhysicsLayersTest, ThirtyTwoLayersAtMost) {
    PhysicsLayers layers;
    for (int i = 1; i < PhysicsLayers::kCount; ++i) EXPECT_EQ(layers.Add("L" + std::to_string(i)), i);
    EXPECT_EQ(layers.Add("OneTooMany"), -1);
    EXPECT_EQ(layers.IndexOf("L31"), 31);
}

// The equality check shows that "Typo" adds no bit of its own, and that the order of the names
// doesn't matter.
TEST(PhysicsLayersTest, MaskGathersNamedLayersAndSkipsUnknownOnes) {
    PhysicsLayers layers;
    const int release = layers.Add("AIReleaseGuide");
    const int early = layers.Add("AIEarlyReleaseGuide");
    const LayerMask mask = layers.Mask({"AIEarlyReleaseGuide", "AIReleaseGuide", "Typo"});
    EXPECT_EQ(mask, LayerMask::Of(release) | LayerMask::Of(early));
    EXPECT_TRUE(mask.Contains(release));
    EXPECT_FALSE(mask.Contains(PhysicsLayers::kDefault));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    // An index past 31 gives an empty mask instead of wrapping round to another layer's bit, as 40
    // would to 8.
    EXPECT_EQ(LayerMask::Of(40), LayerMask{});
}

TEST(PhysicsLayersTest, MatrixMeetsEverythingUntilToldAndStaysSymmetric) {
    PhysicsLayers layers;
    const int car = layers.Add("Car");
    const int overRoad = layers.Add("OverRoad");
    const int death = layers.Add("DeathCar");
    EXPECT_TRUE(layers.LayerCollision(car, overRoad));
    EXPECT_TRUE(layers.LayerCollision(31, 31));

    // Only a difference in the revision is relied on, not how far or which way it moves.
    const auto before = layers.Revision();
    layers.SetLayerCollision(car, overRoad, false);
    EXPECT_FALSE(layers.LayerCollision(overRoad, car));
    EXPECT_TRUE(layers.LayerCollision(car, car));
    EXPECT_NE(layers.Revision(), before);

    layers.IgnoreAllCollisions(death);
    // The loop covers the layer's own index too, so two objects on it ignore each other as well.
    for (int other = 0; other < PhysicsLayers::kCount; ++other) {
        EXPECT_FALSE(layers.LayerCollision(death, other)) << other;
    }
    // Ignoring everything is not final: a single pair can be opened again afterwards. It is set
    // one way round and read the other, to check both halves of the matrix.
    layers.SetLayerCollision(death, car, true);
    EXPECT_TRUE(layers.LayerCollision(car, death));

    layers.SetLayerCollision(car, 32, false);  // ignored
    // Out-of-range pairs answer false, although pairs in range start out as true.
    EXPECT_FALSE(layers.LayerCollision(car, 32));
    EXPECT_FALSE(layers.LayerCollision(-1, car));
}

// ---- in the world ------------------------------------------------------------

struct LayerCase {
    // Both names are looked up with IndexOf, so they must be Default or a layer the PhysicsTest
    // fixture adds; an unknown name would give -1.
    const char* carLayer;
    const char* wallLayer;
    bool meet;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, CarMeetsWallOnlyWhereTheMatrixSays) {
    const LayerCase& c = GetParam();
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    carObject.SetLayer(physics.Layers().IndexOf(c.carLayer));
    rt::Object& wall = Block("wall", {2, 0}, {0.5f, 4});
    wall.SetLayer(physics.Layers().IndexOf(c.wallLayer));
    rt::Object& gate = Block("gate", {4, 0}, {0.5f, 4}, true);
    gate.SetLayer(physics.Layers().IndexOf(c.wallLayer));

    Steps(60);  // 6 units: through both unless stopped by the wall

    // There is no exit line when they meet, because Driver sets the velocity afresh each step and
    // keeps the car pressed against the wall.
    EXPECT_EQ(Log(wall).collisions, c.meet ? Lines{"Enter car"} : Lines{});
    EXPECT_TRUE(Log(gate).triggers.empty());  // a car that meets the wall never gets past it
    // A blocked car stops near x = 1.25: the wall's near face is at 1.75 and the car is half a
    // unit deep in front. A free one ends near 6.
    EXPECT_EQ(carObject.Position().x > 4, !c.meet);
}

INSTANTIATE_TEST_SUITE_P(GameLayers, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Default", "Default", true}, LayerCase{"Car", "Road", true},
                                           LayerCase{"OverCar", "OverRoad", true},
                                           LayerCase{"Car", "OverRoad", false}, LayerCase{"OverCar", "Road", false},
                                           LayerCase{"DeathCar", "Road", false},
                                           LayerCase{"DeathCar", "DeathCar", false},
                                           LayerCase{"Car", "AIFlingGuide", false}),
                         [](const ::testing::TestParamInfo<LayerCase>& pair) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique, so a layer pair can be listed once.
                             return std::string(pair.param.carLayer) + "_" + pair.param.wallLayer;
                         });

// The car crosses both areas, but the fixture switched off Car against OverRoad, so only the lower
// one is told.
TEST_F(PhysicsTest, TriggersFollowTheMatrixToo) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    carObject.SetLayer(car);
    rt::Object& lower = Block("lower", {2, 0}, {0.5f, 4}, true);
    lower.SetLayer(road);
    rt::Object& upper = Block("upper", {3, 0}, {0.5f, 4}, true);
    upper.SetLayer(overRoad);

    Steps(60);

    EXPECT_EQ(Log(carObject).triggers, (Lines{"Enter lower", "Exit lower"}));
    EXPECT_TRUE(Log(upper).triggers.empty());
}

TEST_F(PhysicsTest, GuideAreasAreSeenOnlyByQueries) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    carObject.SetLayer(car);
    rt::Object& guide = Block("guide", {2, 0}, {1, 4}, true);
    guide.SetLayer(flingGuide);

    // 20 steps of 0.02 s at 5 units a second bring the car to x = 2, the centre of the guide.
    Steps(20);  // the car stands in the guide area now

    EXPECT_TRUE(Log(carObject).triggers.empty());
    EXPECT_TRUE(Log(guide).triggers.empty());
    const rt::Vec2 at = carObject.Position().xy();
    EXPECT_NEAR(at.x, 2, 0.1f);
    // The car overlaps this circle too, but its layer is not in the mask, so the guide is the one
    // found.
    EXPECT_EQ(physics.OverlapCircleFirst(at, 0.5f, LayerMask::Of(flingGuide)), guide.GetComponent<rt::Collider2D>());
    EXPECT_EQ(physics.OverlapCircleFirst(at, 0.5f, LayerMask::Of(road)), nullptr);
}

TEST_F(PhysicsTest, WreckedCarLetsGoOfTheWallAndPassesThrough) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    carObject.SetLayer(car);
    rt::Object& wall = Block("wall", {2, 0}, {0.5f, 4});
    wall.SetLayer(road);
    ASSERT_TRUE(world.RunUntil([&] { return !Log(wall).collisions.empty(); }, 60));

    // The layer changes while the two are touching, so the contact already made has to end, with
    // an exit told to both sides, before the still driven car can move on.
    carObject.SetLayer(deathCar);
    Steps(60);

    EXPECT_EQ(Log(wall).collisions, (Lines{"Enter car", "Exit car"}));
    EXPECT_EQ(Log(carObject).collisions, (Lines{"Enter wall", "Exit wall"}));
    EXPECT_GT(carObject.Position().x, 4);
}

TEST_F(PhysicsTest, MatrixChangedDuringPlayReachesTouchingBodies) {
    rt::Object& carObject = Car("car", {0, 0}, {5, 0});
    carObject.SetLayer(car);
    rt::Object& wall = Block("wall", {2, 0}, {0.5f, 4});
    wall.SetLayer(road);
    ASSERT_TRUE(world.RunUntil([&] { return !Log(wall).collisions.empty(); }, 60));

    // Here both objects keep their layers and only the matrix changes, so the new rule has to
    // reach colliders that already exist and touch.
    physics.Layers().SetLayerCollision(car, road, false);
    Steps(60);

    EXPECT_EQ(Log(wall).collisions, (Lines{"Enter car", "Exit car"}));
    // From about 1.25, 60 free steps add 6 units, well past 4; a car still held by the wall would
    // not get there.
    EXPECT_GT(carObject.Position().x, 4);
}

}  // namespace
