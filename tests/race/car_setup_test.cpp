// A car's set-up: handling from the tables, speed factor by rank, skin and labels.
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "race/rope.hpp"
#include "support/race_test_world.hpp"

namespace race_test {
namespace {

using CarSetupTest = RaceTest;

// Velocity and turn value are set far outside the base bounds to show the limiting, the angle
// value inside them to show the plain product. The mass is taken over as it is.
TEST_F(CarSetupTest, HandlingIsTheCarsTimesTheLevelsFactorsWithinTheBaseBounds) {
    // The row is changed before TakeCar(), which reads the tables as it sets the car up. Passing
    // car.id below makes sure the changed row is the one used.
    DataManager::Car& car = data->tables.cars[1];
    const DataManager::Base& base = data->baseConfig();
    const DataManager::Level& level = data->GetLevelByID(data->userData().curLvId);
    car.velocity = 1000;  // beyond the top bound
    car.turnValue = 0;    // below the bottom one
    car.angleTurnValue = 6;
    car.mass = 1.3f;

    Car& taken = TakeCar(true, {}, 0, car.id);
    // 1000 times the level's factor is still above the top bound, so the bound is what remains;
    // the turn value of 0 is raised to the bottom bound in the same way.
    EXPECT_FLOAT_EQ(taken.defaultVelocity, base.maxVelocity);
    EXPECT_FLOAT_EQ(taken.turnValue, base.minTurnValue);
    EXPECT_FLOAT_EQ(taken.angleTurnValue, 6 * level.fAngleTurnValue);
    EXPECT_FLOAT_EQ(taken.Body().Mass(), 1.3f);
}

TEST_F(CarSetupTest, CrossedBoundsGiveTheMinimum) {
    // With a minimum of 9 above a maximum of 7, no value fits both, and std::clamp may not be
    // called with such bounds. The minimum has the last word, so the result is 9.
    data->tables.baseConfig.minVelocity = 9;
    data->tables.baseConfig.maxVelocity = 7;
    EXPECT_FLOAT_EQ(TakeCar(true).defaultVelocity, 9);
}

// The multiplier is 1 + rank / 100, with ranks above 20 counted as 20: rank 10 gives 1.1, and 35
// gives the same 1.2 as 20.
struct RankCase {
    int rank;
    float multiplier;
};

class CarDifficultyTest : public RaceTest, public ::testing::WithParamInterface<RankCase> {};

// The rank is the player's standing in the profile, not the car's place in the race, and it speeds
// up a computer car as well.
TEST_P(CarDifficultyTest, EveryCarIsUpToAFifthFasterForAHigherRankedPlayer) {
    profile->SetCurrentRank(GetParam().rank);
    EXPECT_NEAR(TakeCar(false).DifficultyMultiplier(), GetParam().multiplier, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(ByProfileRank, CarDifficultyTest,
                         ::testing::Values(RankCase{1, 1.01f}, RankCase{10, 1.1f}, RankCase{20, 1.2f},
                                           RankCase{35, 1.2f}));

TEST_F(CarSetupTest, OnlyThePlayersCarWearsItsSkinsBodyDecoration) {
    const int skin = 2;  // car 2's skin has body decoration 2 and trail decoration 2
    // The test leans on these table values. If they change, it stops here and not at a puzzling
    // decoration check further down.
    ASSERT_EQ(data->GetCarByID(skin).body, 2);
    ASSERT_EQ(data->GetCarByID(skin).trail, 2);

    Car& player = TakeCar(true, {}, 0, skin);
    for (std::size_t i = 0; i < player.bodyList.size(); ++i) {
        // Decorations are numbered from 1 but listed from 0, so decoration 2 is entry 1; 0-based
        // use of the table value would light the wrong one.
        EXPECT_EQ(player.bodyList[i]->ActiveSelf(), i == 1) << "decoration " << i + 1;
    }
    EXPECT_EQ(player.BodyDecoration(), player.bodyList[1]);

    Car& computer = TakeCar(false, {}, 0, skin);
    // The same skin on a computer car shows no body decoration, so what matters is who drives and
    // not which skin is worn.
    for (rt::Object* decoration : computer.bodyList) EXPECT_FALSE(decoration->ActiveSelf());
    EXPECT_EQ(computer.BodyDecoration(), nullptr);

    EXPECT_EQ(computer.TrailDecoration(), computer.trailList[1]);
    EXPECT_FALSE(computer.TrailDecoration()->ActiveSelf()) << "the trail decoration waits for the start";
    // This call, which fades the labels at the start, is also what switches the trail decoration
    // on.
    computer.FadeOutNameAndPointer();
    EXPECT_TRUE(computer.TrailDecoration()->ActiveSelf());
}

TEST_F(CarSetupTest, TheDriverSetsTheLookOfCarShadowAndRope) {
    Car& player = TakeCar(true);
    EXPECT_FLOAT_EQ(player.carSR->GetColor().a, 1);
    EXPECT_FLOAT_EQ(player.shadow->GetColor().a, 44.0f / 255);
    // The colour stands in its own parentheses because the macro would otherwise split its
    // argument at the commas inside the braces.
    EXPECT_EQ(player.rope->ropeSprite->GetColor(), (rt::Color{1, 241.0f / 255, 89.0f / 255, 1}));
    EXPECT_FLOAT_EQ(player.rope->ropeShadow->GetColor().a, 103.0f / 255);
    EXPECT_EQ(player.carSR->GetSprite(), player.CarSprite());
    EXPECT_EQ(player.shadow->GetSprite(), player.CarSprite());
    // Two missing sprites would compare equal above, so the sprite must also exist.
    EXPECT_NE(player.CarSprite(), nullptr);

    Car& computer = TakeCar(false);
    EXPECT_EQ(computer.rope->ropeSprite->GetColor(), (rt::Color{127.0f / 255, 127.0f / 255, 127.0f / 255, 127.0f / 255}));
    EXPECT_FLOAT_EQ(computer.rope->ropeShadow->GetColor().a, 0.1f);
}

TEST_F(CarSetupTest, ThePlayerShowsItsPointerAndOthersTheirNameUntilTheStart) {
    Car& player = TakeCar(true);
    Car& computer = TakeCar(false);
    // The name is set before SetNameAndPointer(), which puts it into the label.
    computer.DriverName = "Ada";
    for (Car* car : {&player, &computer}) car->SetNameAndPointer();
    EXPECT_TRUE(player.playerPointer->GetObject().ActiveSelf());
    EXPECT_FALSE(player.driverNameText->GetObject().ActiveSelf());
    EXPECT_TRUE(computer.driverNameText->GetObject().ActiveSelf());
    EXPECT_EQ(computer.driverNameText->Text(), "Ada");
    EXPECT_FALSE(computer.playerPointer->GetObject().ActiveSelf());

    for (Car* car : {&player, &computer}) car->FadeOutNameAndPointer();
    // Fifteen frames land in the middle of the fade and twenty more carry it past its end.
    Frames(15);
    EXPECT_GT(player.playerPointer->GetColor().a, 0);
    EXPECT_LT(player.playerPointer->GetColor().a, 1) << "fading";
    Frames(20);
    EXPECT_FALSE(player.playerPointer->GetObject().ActiveSelf());
    EXPECT_FALSE(computer.driverNameText->GetObject().ActiveSelf());
    // Once hidden, the pointer gets its full alpha back. Left at 0, it would be switched on for
    // the next race and still not be seen.
    EXPECT_FLOAT_EQ(player.playerPointer->GetColor().a, 1) << "ready to show again";
}

TEST_F(CarSetupTest, WithoutARunningRaceCarsStandStill) {
    host.started = false;
    Car& car = TakeCar(true);
    // The driver is ready to hold, so a car that did ask it would end up with IsFlinging set.
    DriverOf(car).hold = true;
    Frames(30);
    EXPECT_EQ(PositionOf(car), rt::Vec2(0, 0));
    EXPECT_FALSE(car.Driver()->IsFlinging) << "the driver is not even asked";
}

}  // namespace
}  // namespace race_test
