// What the cars make heard: the player's tyres screech while they mark the
// road (once the yard's tutorial has begun), the player's lightning rope
// crackles while it holds a pin, and the player's crash goes up with a bang
// and silences the motor. Computer cars make none of these.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/audio.hpp"
#include "race/rope_lightning.hpp"
#include "services/sound_manager.hpp"
#include "services/sound_pool_rows.hpp"
#include "support/race_test_world.hpp"
#include "support/sounds_heard.hpp"

namespace race_test {
namespace {

constexpr int kLightningCarId = 7;

// The base class builds the world first, then the audio and heard members are set up in the order
// they are declared, and only then does the constructor body add the SoundManager. So the sound
// system is in place before the manager that uses it.
class CarSoundTest : public RaceTest {
protected:
    CarSoundTest() : RaceTest(SoundPoolRows()) {
        world.CreateObject("SoundManager").AddComponent<SoundManager>();
        data->userData().guideStep = 3;  // past the yard's first steps
    }

    /// The player's car (or a computer car) already swinging round a pin just ahead.
    Car& Swinging(bool player, CarTypes family = CarTypes::NormalCar) {
        TestSegment& turn = Turn({3, -0.02f});
        // The lightning family comes with its own car id, 7; the other cars here use id 1.
        Car& car = TakeCar(player, {}, 0, family == CarTypes::LightningCar ? kLightningCarId : 1, family);
        car.SetLastPinRoad(&turn);
        DriverOf(car).hold = true;
        Frames(20);
        // This can't be an ASSERT, which returns without a value and so does not compile in a
        // function that returns a car.
        EXPECT_NE(car.LeftActiveTrail(), nullptr) << "marking the road";
        return car;
    }
    // The cast drops any part of a frame, so one of the two extra frames makes up for that and the
    // other carries the run past the given time.
    static int FramesIn(float seconds) { return static_cast<int>(seconds / kFrame) + 2; }

    // The silent output keeps the sounds in the world, where they can be followed, without playing
    // them on a device.
    rt::Audio& audio = world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
    rt::testing::SoundsHeard& heard = rt::testing::SoundsHeard::Of(world);
};

// ---- the tyres ------------------------------------------------------------------

struct ScreechCase {
    const char* name;
    bool player;
    int guideStep;
    bool screeches;
};

class TyreScreechTest : public CarSoundTest, public ::testing::WithParamInterface<ScreechCase> {};

TEST_P(TyreScreechTest, ScreechesWhileTheMarksAreDrawnAndFallsSilentWhenTheyGo) {
    const ScreechCase& c = GetParam();
    // This replaces the fixture's 3 and must come before the car starts to swing, as the swing is
    // what sets off the screech.
    data->userData().guideStep = c.guideStep;
    Car& car = Swinging(c.player);
    EXPECT_EQ(heard.Playing(kTireScreechFile), c.screeches);

    DriverOf(car).hold = false;
    Frames(1);
    // The marks end on the frame of the release, while the screech may take up to a tenth of a
    // second to die away. That is why the sound is checked later than the trail.
    ASSERT_EQ(car.LeftActiveTrail(), nullptr);
    Frames(FramesIn(0.1f));
    EXPECT_FALSE(heard.Playing(kTireScreechFile));
    // A count of 1 also shows that the sound was started once and kept going, not started anew on
    // the frames of the swing.
    EXPECT_EQ(heard.Count(kTireScreechFile), c.screeches ? 1 : 0);
}

// Two conditions must hold together: the car is the player's, and the tutorial step is far enough
// along. The second and third case take away one of them each.
INSTANTIATE_TEST_SUITE_P(Cars, TyreScreechTest,
                         ::testing::Values(ScreechCase{"ThePlayersCar", true, 3, true},
                                           ScreechCase{"ThePlayersCarBeforeTheTutorial", true, 0, false},
                                           ScreechCase{"AComputerCar", false, 3, false}),
                         CaseName<ScreechCase>);

TEST_F(CarSoundTest, ThePlayersCrashMidDriftEndsTheScreechAndTheMotorWithABang) {
    // The motor is started by hand, as nothing else in the test sets it going.
    SoundManager::PlayRunCarSound();
    Car& car = Swinging(true);
    ASSERT_TRUE(heard.Playing(kTireScreechFile));
    car.KillCar();
    // No frame has run since the crash, so the motor must be cut inside KillCar(), whereas the
    // screech is given its tenth of a second to fade.
    EXPECT_FALSE(SoundManager::carRunObject) << "the motor stops at once";
    Frames(FramesIn(0.1f));
    EXPECT_FALSE(heard.Playing(kTireScreechFile));
    EXPECT_FALSE(heard.Playing(AudioTypes::AT_CAR01));
    EXPECT_EQ(heard.Count(AudioTypes::Explosion), 1);
    EXPECT_EQ(host.wrecked, 1);
}

TEST_F(CarSoundTest, AComputerCarsCrashIsQuietAndLeavesTheMotor) {
    SoundManager::PlayRunCarSound();
    Car& car = TakeCar(false);
    car.KillCar();
    Frames(2);
    EXPECT_EQ(heard.Count(AudioTypes::Explosion), 0);
    // The motor sound belongs to the player's car, so another car's wreck must leave it running.
    EXPECT_TRUE(heard.Playing(AudioTypes::AT_CAR01));
}

// ---- the lightning rope -----------------------------------------------------------

struct RopeGoes {
    const char* name;
    // Both car and driver are passed in, since letting go is the driver's doing while a wreck or a
    // return to the pool is done to the car.
    std::function<void(Car&, ScriptedDriver&)> end;
};

class LightningRopeTest : public CarSoundTest, public ::testing::WithParamInterface<RopeGoes> {};

TEST_P(LightningRopeTest, CrackleFromReachingThePinUntilTheRopeGoes) {
    Car& car = Swinging(true, CarTypes::LightningCar);
    // The car's family decides which rope it gets. With a plain rope there would be no crackle to
    // test.
    ASSERT_NE(dynamic_cast<RopeLightning*>(car.rope), nullptr);
    EXPECT_TRUE(heard.Playing(AudioTypes::LightningShock));

    GetParam().end(car, DriverOf(car));
    // The crackle fades out instead of stopping dead, so silence is expected only after the fade
    // time.
    Frames(FramesIn(RopeLightning::kShockFadeSeconds));
    EXPECT_FALSE(heard.Playing(AudioTypes::LightningShock));
    EXPECT_EQ(heard.Count(AudioTypes::LightningShock), 1);
}

// The rope can go by release, by wreck or by the car's return to the pool. Missing one of these
// would leave the looping crackle behind with no rope to show for it.
INSTANTIATE_TEST_SUITE_P(
    Ends, LightningRopeTest,
    ::testing::Values(RopeGoes{"LetGo", [](Car&, ScriptedDriver& driver) { driver.hold = false; }},
                      RopeGoes{"Wrecked", [](Car& car, ScriptedDriver&) { car.KillCar(); }},
                      RopeGoes{"BackToThePool", [](Car& car, ScriptedDriver&) { car.Deactivate(); }}),
    CaseName<RopeGoes>);

TEST_F(CarSoundTest, AComputerCarsLightningRopeIsQuiet) {
    // Swinging() itself checks that the car is marking the road, so the silence is that of a car
    // in mid-swing and not of one that did nothing.
    Swinging(false, CarTypes::LightningCar);
    EXPECT_EQ(heard.Count(AudioTypes::LightningShock), 0);
}

}  // namespace
}  // namespace race_test
