// What a race sounds like in the full race scene: the countdown's beats, the
// motor from the start to a crash or the finish, the finish fanfare, the end
// screens' tunes and the click of a claim, the continue offer's clock and the cheer of a watched
// video, and the music paused for the race and back at home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/race_scene.hpp"
#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider2d.hpp"
#include "race/car.hpp"
#include "race/car_factory.hpp"
#include "race/countdown_schedule.hpp"
#include "race/game_manager.hpp"
#include "race/race_starter.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"
#include "road/road_finish_line.hpp"
#include "road/road_object.hpp"
#include "screens/continue_panel.hpp"
#include "screens/end_race_panel.hpp"
#include "services/ad_manager.hpp"
#include "services/sound_manager.hpp"
#include "services/sound_object.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_ad_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/race_flow_fixture.hpp"
#include "support/sounds_heard.hpp"

namespace {

// The base class builds the world and the race scene first, then the sound recorder is attached,
// and only then does the constructor body wait for the field. Sounds made during that wait are
// therefore recorded too.
class RaceSoundsTest : public rt::testing::RaceFlowTest {
protected:
    RaceSoundsTest() : RaceFlowTest("race-sounds") { WaitForTheField(); }

    bool MotorRunning() const { return heard.Playing(AudioTypes::AT_CAR01); }

    // A reference only: the recorder is obtained from the world, which the base class sets up
    // before this member is initialised.
    rt::testing::SoundsHeard& heard = rt::testing::SoundsHeard::Of(world);
};

TEST_F(RaceSoundsTest, TheCountdownBeatsThreeTimesThenGoesAndTheMotorStartsWithTheRace) {
    // Taken before the race is started, because the expected times below count from that moment.
    const double start = world.Time().TimeSinceStart();
    StartRace();
    world.RunFrames(1);
    struct Beat {
        AudioTypes sound;
        float at;
    };
    // The order matters as well as the times: three equal beats, a different sound for the go, and
    // the motor last, when the countdown is over.
    const std::vector<Beat> expected{{AudioTypes::AT_START01, CountdownSchedule::BeatAt(0)},
                                     {AudioTypes::AT_START01, CountdownSchedule::BeatAt(1)},
                                     {AudioTypes::AT_START01, CountdownSchedule::BeatAt(2)},
                                     {AudioTypes::AT_Start, CountdownSchedule::BeatAt(3)},
                                     {AudioTypes::AT_CAR01, CountdownSchedule::kStartSeconds}};
    // Stops the test on a wrong count, since the loop below indexes both lists together; the
    // message lists the files that were heard.
    ASSERT_EQ(heard.starts.size(), expected.size()) << ::testing::PrintToString(heard.Files());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard.starts[i].file, AudioTypeFile(expected[i].sound));
        // Time moves in whole frames, so a sound may start up to one frame away from its scheduled
        // moment.
        EXPECT_NEAR(heard.starts[i].time - start, expected[i].at, kFrame);
    }
    EXPECT_TRUE(MotorRunning());
}

TEST_F(RaceSoundsTest, ThePlayersCrashStopsTheMotorWithABangAndTheFailedTune) {
    StartRace();
    // Half a second into the race the motor has to be running, or its silence after the crash
    // would prove nothing.
    world.RunFrames(kFramesPerSecond / 2);
    ASSERT_TRUE(MotorRunning());
    Player().KillCar();
    world.RunFrames(1);
    EXPECT_FALSE(MotorRunning());
    EXPECT_EQ(heard.Count(AudioTypes::Explosion), 1);
    // No video was made ready in this test, so the end screen is expected straight after the
    // crash, with no continue offer before it.
    ASSERT_TRUE(EndScreenShown());
    ASSERT_EQ(ResultAfterTheFade(), "Failed");
    EXPECT_EQ(heard.Count(AudioTypes::AT_Fail), 1);
    EXPECT_EQ(heard.Count(AudioTypes::AT_RoadFish), 0);
}

TEST_F(RaceSoundsTest, AComputerCarReachingTheFinishFirstStopsTheMotor) {
    StartRace();
    // Raises the finish event directly instead of driving a car to the line. The event alone stops
    // the motor; it does not bring the fanfare.
    Finish().OnCarEntered.Invoke(Finish(), ComputerCar());
    world.RunFrames(1);
    EXPECT_FALSE(MotorRunning());
    EXPECT_EQ(heard.Count(AudioTypes::GameEnd), 0) << "no fanfare for a computer car";
}

TEST_F(RaceSoundsTest, ThePlayerCrossingTheLineGetsTheFanfareAndTheCompletedTune) {
    StartRace();
    auto* line = Finish().GetObject().GetComponentInChildren<RoadFinishLine>(true);
    ASSERT_NE(line, nullptr);
    // The line's trigger is called by hand with a car's collider, first the computer's and then
    // the player's, to show that the fanfare depends on whose car it is.
    line->OnTriggerEnter2D(*ComputerCar().GetObject().GetComponent<rt::Collider2D>());
    world.RunFrames(1);
    EXPECT_EQ(heard.Count(AudioTypes::GameEnd), 0) << "a computer car crosses unnoticed";
    line->OnTriggerEnter2D(*Player().GetObject().GetComponent<rt::Collider2D>());
    // The trigger and the finish event are driven separately here: the trigger accounts for the
    // fanfare, the event for the end of the race.
    Finish().OnCarEntered.Invoke(Finish(), Player());
    world.RunFrames(1);
    EXPECT_FALSE(MotorRunning());
    EXPECT_EQ(heard.Count(AudioTypes::GameEnd), 1) << "the player's car alone starts the confetti";
    // The end screen does not have to follow at once after a finish; up to ten seconds of frames
    // are allowed for it.
    ASSERT_TRUE(world.RunUntil([this] { return EndScreenShown(); }, 10 * kFramesPerSecond));
    ASSERT_EQ(ResultAfterTheFade(), "Completed");
    EXPECT_EQ(heard.Count(AudioTypes::AT_RoadFish), 1);
    EXPECT_EQ(heard.Count(AudioTypes::AT_Fail), 0);
}

// The offer's clock runs on real time with the race frozen behind it; its
// last tick is the one that empties the number, as the time runs out.
TEST_F(RaceSoundsTest, TheContinueClockTocksOnHalfSecondsAndTicksOnWholeOnesUntilItRunsOut) {
    // Has to come before the crash: with a video ready, the crash leads to the continue offer and
    // not straight to the end screen.
    VideoReady();
    StartRace();
    Player().KillCar();
    ASSERT_TRUE(ContinueShown());
    heard.Clear();
    // Allows one second more than the offer lasts, so that a clock which runs out on time ends the
    // wait with the end screen showing.
    ASSERT_TRUE(world.RunUntil([this] { return EndScreenShown(); }, FramesUntil(scene.continuePanel->ContinueTime + 1)));

    std::vector<std::string> clock;
    // Keeps only the clock's two sounds, in the order heard, so that other sounds in the same
    // stretch do not disturb the comparison.
    for (const std::string& file : heard.Files()) {
        if (file == AudioTypeFile(AudioTypes::Tick) || file == AudioTypeFile(AudioTypes::Tock)) clock.push_back(file);
    }
    std::vector<std::string> expected;
    // Counts half seconds from 1. An offer of 5 seconds would give ten entries: Tock at 0.5, Tick
    // at 1, and so on up to a Tick at 5.
    for (int half = 1; half <= 2 * static_cast<int>(scene.continuePanel->ContinueTime); ++half) {
        expected.emplace_back(AudioTypeFile(half % 2 == 0 ? AudioTypes::Tick : AudioTypes::Tock));
    }
    EXPECT_EQ(clock, expected);
    ASSERT_EQ(ResultAfterTheFade(), "Failed");
    EXPECT_EQ(heard.Count(AudioTypes::AT_Fail), 1);
}

TEST_F(RaceSoundsTest, AWatchedContinueVideoCheersAndTheClockStandsStillWhileItPlays) {
    VideoReady();
    StartRace();
    Player().KillCar();
    scene.continuePanel->ContinueButtonPressed();
    world.RunFrames(1);  // the crash is heard
    // Forgets the countdown, the motor and the crash, so that an empty list after the next three
    // seconds means the clock kept silent.
    heard.Clear();
    world.RunFrames(3 * kFramesPerSecond);
    EXPECT_TRUE(heard.starts.empty()) << "no clock during the video";

    // The reward is raised before the close, and the offer then has up to a second to go away.
    ads.RaiseVideoRewarded();
    ads.RaiseVideoClosed();
    ASSERT_TRUE(world.RunUntil([this] { return !ContinueShown(); }, kFramesPerSecond));
    EXPECT_EQ(heard.Count(AudioTypes::HappySuccess), 1);
    EXPECT_EQ(heard.Count(AudioTypes::AT_Fail), 0);
}

TEST_F(RaceSoundsTest, TheMusicPausesForTheRaceAndComesBackAtHome) {
    SoundManager::PlayMusic();
    SoundObject* music = SoundManager::musicObject.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_FLOAT_EQ(music->Volume(), SoundManager::kMusicVolume);

    // Starts the race through its controls for a given level, so that pausing the music is checked
    // as part of that start.
    AddRaceControls(world, scene, {.level = kLevel, .carId = std::nullopt});
    ASSERT_TRUE(world.RunUntil([this] { return game->IsStarted(); }, 5 * kFramesPerSecond));
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    // Pausing only takes the volume to 0; the music keeps playing underneath, which is why a
    // single start is counted at the end.
    EXPECT_TRUE(music->IsPlaying());
    Player().KillCar();
    ASSERT_TRUE(EndScreenShown());
    ASSERT_EQ(ResultAfterTheFade(), "Failed");
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    // The claim brings the volume back within the call itself, before another frame has run.
    FailedScreen().OnRewardButtonClick();
    EXPECT_FLOAT_EQ(music->Volume(), SoundManager::kMusicVolume);
    EXPECT_EQ(heard.Count(AudioTypes::BGMusic), 1) << "the one music all along";
    // The click is counted after one more frame, as the crash is in the test above.
    world.RunFrames(1);
    EXPECT_EQ(heard.Count(AudioTypes::MenuButtonDown), 1) << "the claim's click";
}

}  // namespace
