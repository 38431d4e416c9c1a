// The sound facade on the silent back end, which keeps time as a device
// would: the two switches, sounds played once from the pool, the fading
// sounds, the motor's loop, the music, and what it does with files it cannot
// read, with numbers outside the list and with no manager in the scene.
#include "services/sound_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object_pooler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_group.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/random.hpp"
#include "services/audio_types.hpp"
#include "services/sound_object.hpp"
#include "services/sound_pool_rows.hpp"
#include "support/allocation_counter.hpp"
#include "support/captured_errors.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/temp_folder.hpp"

namespace {

// Frames of exactly 1/64 s keep the clock free of rounding.
constexpr float kFrame = 1.0f / 64;

// Rounds up, so the frames cover at least the time asked for: 0.1 s is 6.4 frames and becomes 7,
// 0.2 s is 12.8 and becomes 13.
int FramesIn(float seconds) { return static_cast<int>(std::ceil(seconds * 64)); }

std::string_view FileOf(AudioTypes sound) { return AudioTypeFile(sound); }

/// A scene with the silent audio, a pool with the emitters' row and no manager yet.
class SoundSceneTest : public ::testing::Test {
protected:
    // Both settings are made before the first frame runs and before a derived fixture adds its
    // manager.
    SoundSceneTest() {
        world.SetHeadlessFrameSeconds(kFrame);
        pooler.ItemsToPool = SoundPoolRows();
    }
    // Checked here and not in a destructor, while the world and everything in it are still alive.
    void TearDown() override { errors.Check(); }

    void Frames(int count) { world.RunFrames(count); }
    void Seconds(float seconds) { Frames(FramesIn(seconds)); }

    /// The emitters out of the pool now.
    std::vector<SoundObject*> InUse() const {
        // Walks the whole pool on each call and skips empty entries. The pointers belong to the
        // pool, and an emitter that goes back to it later stays valid but may carry another sound.
        std::vector<SoundObject*> out;
        for (const auto& copy : pooler.PooledObjects) {
            if (copy && copy->IsInUse()) out.push_back(copy->GetObject().GetComponent<SoundObject>());
        }
        return out;
    }
    /// The one emitter out of the pool that has the file's clip, or null.
    SoundObject* EmitterOf(std::string_view file) const {
        SoundObject* found = nullptr;
        for (SoundObject* emitter : InUse()) {
            if (emitter->Clip() && emitter->Clip()->Name() == file) {
                // A second match marks the test as failed but does not stop it; the last emitter
                // found is the one returned.
                EXPECT_EQ(found, nullptr) << "two emitters of " << file;
                found = emitter;
            }
        }
        return found;
    }
    // False both when no emitter has the clip and when one has it but is not playing.
    bool PlayingOn(std::string_view file) const {
        const SoundObject* emitter = EmitterOf(file);
        return emitter && emitter->IsPlaying();
    }
    rt::SettingsStore& Store() { return sandbox.Store(); }

    // First of the members, so it is watching before the sandbox, the world and the manager are
    // built.
    rt::testing::FailOnLoggedErrors errors;  // and quiet
    rt::testing::ScopedSandbox sandbox{"sound"};
    // Declared after the sandbox, so the world is destroyed while its settings store is still
    // there.
    rt::World world;
    // The audio system and the pooler live in the world; these members are only references to
    // them, made in this order once the world exists.
    rt::Audio& audio = world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
    Quorvane::ObjectPooler& pooler = world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
};

class SoundManagerTest : public SoundSceneTest {
protected:
    // Added after the base constructor has finished, so the frame length, the silent audio and the
    // pool's rows are in place when the manager arrives.
    SoundManager& manager = world.CreateObject("SoundManager").AddComponent<SoundManager>();
};

// ---- the list --------------------------------------------------------------------

// The shipped folder's README numbers its sounds as the game's list does.
TEST(AudioTypesTest, TheSoundsReadmeNumbersEachFileAsTheListDoes) {
    std::ifstream readme(std::filesystem::path(TALLOMIR_ASSET_DIR) / "sounds" / "README.md");
    ASSERT_TRUE(readme) << "assets/sounds/README.md";
    std::set<int> numbered;
    for (std::string line; std::getline(readme, line);) {
        int number = -1;
        std::string file;
        std::istringstream cells(line);
        char bar = 0;
        // A row has to start with a bar, a number, a bar and a file. Headings, ruler lines and
        // prose fail to give a number there and are skipped.
        if (!(cells >> bar >> number >> bar >> file) || bar != '|') continue;
        SCOPED_TRACE(line);
        const std::optional<AudioTypes> sound = AudioTypeOf(number);
        ASSERT_TRUE(sound);
        // Drops the one character of quoting at each end of the file cell: a quoted explosion.wav
        // has 15 characters, 13 are kept, and the result is sounds/explosion.wav.
        EXPECT_EQ("sounds/" + file.substr(1, file.size() - 2), FileOf(*sound));
        numbered.insert(number);
    }
    // The set counts a repeated number once, and each number in it was accepted by AudioTypeOf, so
    // reaching the full count means that none is left out.
    EXPECT_EQ(numbered.size(), static_cast<std::size_t>(kAudioTypeCount));
    // The first numbers on either side of the valid range, which runs from 0 to kAudioTypeCount -
    // 1.
    EXPECT_FALSE(AudioTypeOf(-1));
    EXPECT_FALSE(AudioTypeOf(kAudioTypeCount));
}

TEST_F(SoundManagerTest, EverySoundOfTheListLoadsOnAGroupOfItsNameTheMusicAloneOnTheMusicBus) {
    for (int number = 0; number < kAudioTypeCount; ++number) {
        const auto sound = static_cast<AudioTypes>(number);
        SCOPED_TRACE(AudioTypeName(sound));
        // Clips and groups are indexed by a sound's number in the list, so both have to keep the
        // list's order.
        const rt::AudioClipRef& clip = manager.clips.at(static_cast<std::size_t>(number));
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->Loaded());
        EXPECT_GT(clip->Seconds(), 0);
        const rt::AudioGroup* group = manager.groups.at(static_cast<std::size_t>(number));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Name(), AudioTypeName(sound));
        EXPECT_EQ(group->Bus(), sound == AudioTypes::BGMusic ? rt::AudioBus::Music : rt::AudioBus::Effects);
    }
    // The screech is kept outside the numbered list, with clips and a group of its own, and so
    // needs its own checks.
    ASSERT_EQ(manager.tireScreechingClips.size(), 1u);
    EXPECT_TRUE(manager.tireScreechingClips[0]->Loaded());
    EXPECT_EQ(manager.tireScreechingClips[0]->Name(), kTireScreechFile);
    EXPECT_EQ(manager.tireScreechingGroup->Bus(), rt::AudioBus::Effects);
}

// ---- the switches ----------------------------------------------------------------

struct StoredSwitch {
    const char* name;
    std::function<void(rt::SettingsStore&, std::string_view key)> store;
    bool off;
};

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<StoredSwitch> {};

// Only 0 and 1 are switch positions; anything else reads as the default, on.
TEST_P(SoundSwitchTest, OnlyAStoredZeroSwitchesOff) {
    // Writes the same value under both keys, so each case covers the sound switch and the music
    // switch together.
    for (std::string_view key : {SoundManager::kSoundSettingKey, SoundManager::kMusicSettingKey}) {
        SCOPED_TRACE(key);
        GetParam().store(Store(), key);
    }
    EXPECT_EQ(SoundManager::IsSoundDisabled(), GetParam().off);
    EXPECT_EQ(SoundManager::IsMusicDisabled(), GetParam().off);
}

// Apart from the wrong numbers, the cases store a zero of the wrong type. Neither the text "0" nor
// the float 0 counts as the stored integer 0, so both leave the switch on.
INSTANTIATE_TEST_SUITE_P(
    Stored, SoundSwitchTest,
    ::testing::Values(StoredSwitch{"Nothing", [](rt::SettingsStore&, std::string_view) {}, false},
                      StoredSwitch{"One", [](rt::SettingsStore& s, std::string_view k) { s.SetInt(k, 1); }, false},
                      StoredSwitch{"Zero", [](rt::SettingsStore& s, std::string_view k) { s.SetInt(k, 0); }, true},
                      StoredSwitch{"Seven", [](rt::SettingsStore& s, std::string_view k) { s.SetInt(k, 7); }, false},
                      StoredSwitch{"MinusOne", [](rt::SettingsStore& s, std::string_view k) { s.SetInt(k, -1); },
                                   false},
                      StoredSwitch{"TextZero", [](rt::SettingsStore& s, std::string_view k) { s.SetString(k, "0"); },
                                   false},
                      StoredSwitch{"FloatZero", [](rt::SettingsStore& s, std::string_view k) { s.SetFloat(k, 0); },
                                   false}),
    [](const ::testing::TestParamInfo<StoredSwitch>& test) { return test.param.name; });

TEST_F(SoundManagerTest, EffectsPlayUntilSwitchedOffWhichStoresZeroAndBackOnStoresOne) {
    // Nothing is stored yet, so the first sound shows that effects are on by default.
    ASSERT_FALSE(Store().HasKey(SoundManager::kSoundSettingKey));
    SoundManager::PlaySound(AudioTypes::Popup);
    EXPECT_TRUE(PlayingOn(FileOf(AudioTypes::Popup)));

    SoundManager::SetSoundDisabled(true);
    EXPECT_EQ(Store().GetInt(SoundManager::kSoundSettingKey, -1), 0);
    SoundManager::PlaySound(AudioTypes::Error);
    SoundManager::PlayTireScreech(0.2f);
    SoundManager::PlayLightningShock(0.2f);
    SoundManager::PlayRunCarSound();
    // The one emitter left is the Popup from before the switch: four different ways of starting a
    // sound have added none.
    EXPECT_EQ(InUse().size(), 1u) << "nothing new starts";
    EXPECT_TRUE(PlayingOn(FileOf(AudioTypes::Popup))) << "what plays plays on";

    SoundManager::SetSoundDisabled(false);
    EXPECT_EQ(Store().GetInt(SoundManager::kSoundSettingKey, -1), 1);
    SoundManager::PlaySound(AudioTypes::Error);
    EXPECT_TRUE(PlayingOn(FileOf(AudioTypes::Error)));
}

TEST_F(SoundManagerTest, TheSoundSwitchLeavesTheMusicAndTheMusicSwitchLeavesTheEffects) {
    SoundManager::PlayMusic();
    SoundManager::SetSoundDisabled(true);
    EXPECT_FLOAT_EQ(SoundManager::musicObject->Volume(), SoundManager::kMusicVolume);
    // A refresh sets the music's volume anew, so it would show if the sound switch were mistaken
    // for the music switch.
    SoundManager::RefreshMusic();
    EXPECT_FLOAT_EQ(SoundManager::musicObject->Volume(), SoundManager::kMusicVolume);

    SoundManager::SetSoundDisabled(false);
    SoundManager::SetMusicDisabled(true);
    EXPECT_EQ(Store().GetInt(SoundManager::kMusicSettingKey, -1), 0);
    SoundManager::PlaySound(AudioTypes::GemCollect);
    EXPECT_TRUE(PlayingOn(FileOf(AudioTypes::GemCollect)));
    // The music object is still held at volume 0: switching the music off silences it and does not
    // give it back to the pool.
    EXPECT_FLOAT_EQ(SoundManager::musicObject->Volume(), 0);
}

// ---- sounds played once ------------------------------------------------------------

TEST_F(SoundManagerTest, QuickPlaysTakeAnEmitterEachThatReturnsWhenItsClipEndsForTheNextSounds) {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // Remembered for the end of the test, where the next two sounds have to come out of these same
    // emitters.
    const std::vector<SoundObject*> first = InUse();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    for (const SoundObject* emitter : first) {
        EXPECT_TRUE(emitter->IsPlaying());
        EXPECT_FLOAT_EQ(emitter->Volume(), 1);
        EXPECT_FALSE(emitter->GetObject().GetComponent<rt::AudioPlayer>()->Loop());
        EXPECT_EQ(emitter->GetObject().Position(), manager.GetObject().Position());
    }

    const float length = manager.clips[static_cast<std::size_t>(AudioTypes::MenuButtonDown)]->Seconds();
    // Stops one frame short of the clip's end. A clip of 0.1 s would need 7 frames: after 6, at
    // about 0.094 s, it still plays, and the seventh takes it past the end.
    Frames(FramesIn(length) - 1);
    EXPECT_EQ(InUse().size(), 2u) << "still playing";
    Frames(1);
    EXPECT_TRUE(InUse().empty()) << "both back in the pool once ended";

    const std::size_t copies = pooler.PooledObjects.size();
    SoundManager::PlaySound(AudioTypes::MenuButtonUp);
    SoundManager::PlaySound(AudioTypes::MenuButtonUp);
    const std::vector<SoundObject*> again = InUse();
    // Compared as sets, because the order in which the pool hands its emitters out again does not
    // matter.
    EXPECT_EQ(std::set(again.begin(), again.end()), std::set(first.begin(), first.end())) << "the same emitters";
    EXPECT_EQ(pooler.PooledObjects.size(), copies) << "the pool did not grow";
}

TEST_F(SoundManagerTest, ABurstBeyondThePoolGrowsItRatherThanLoseASound) {
    // Runs one time more than the pool has emitters ready, so the last sound finds none free and
    // the pool has to make another.
    for (int i = 0; i <= kPooledSoundObjects; ++i) SoundManager::PlaySound(AudioTypes::Tick);
    EXPECT_EQ(InUse().size(), static_cast<std::size_t>(kPooledSoundObjects + 1));
}

// A sound's start and stop without arguments. Plain function pointers are enough, since the
// lambdas given below capture nothing.
struct SoundLife {
    const char* name;
    void (*start)();
    void (*stop)();
};

class SoundAllocationTest : public SoundManagerTest, public ::testing::WithParamInterface<SoundLife> {
protected:
    // At 64 frames a second this is about 0.31 s, with the stop at about 0.16 s. A longer fade or
    // clip in the cases below would need more frames here, or its emitter would not be back in
    // time.
    static constexpr int kLifeFrames = 20;  // longer than any of the lives below
    /// Starts the sound, stops it halfway and runs on until its emitter is back in the pool.
    void Live() {
        GetParam().start();
        Frames(kLifeFrames / 2);
        GetParam().stop();
        // Subtracting the first half, instead of halving again, keeps the total at kLifeFrames for
        // an odd number too.
        Frames(kLifeFrames - kLifeFrames / 2);
    }
};

// After warm-up, a sound costs no allocation from its start to its return:
// as many as the same frames without it.
TEST_P(SoundAllocationTest, ASoundAllocatesNothingAfterWarmUp) {
    // Lives that are not measured, so that whatever is allocated on first use is already there
    // when counting starts.
    Live();
    Live();
    ASSERT_TRUE(InUse().empty());

    // Frames may allocate for reasons of their own, so a stretch without the sound is counted
    // first and the stretch with it has to match. Only this thread's allocations are counted.
    long before = rt::testing::AllocationsOnThisThread();
    Frames(kLifeFrames);
    const long quiet = rt::testing::AllocationsOnThisThread() - before;
    before = rt::testing::AllocationsOnThisThread();
    Live();
    ASSERT_TRUE(InUse().empty()) << "played and returned";
    EXPECT_EQ(rt::testing::AllocationsOnThisThread() - before, quiet);
}

// The sound played once needs no stop, as it ends with its clip. The screech fades over 0.05 s, or
// 4 frames, well inside the half that follows its stop.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundAllocationTest,
    ::testing::Values(SoundLife{"PlayedOnce", [] { SoundManager::PlaySound(AudioTypes::MenuButtonDown); }, [] {}},
                      SoundLife{"TyreScreech", [] { SoundManager::PlayTireScreech(0.05f); },
                                [] { SoundManager::StopTireScreech(0.05f); }},
                      SoundLife{"Motor", SoundManager::PlayRunCarSound, SoundManager::StopRunCarSound}),
    [](const ::testing::TestParamInfo<SoundLife>& test) { return test.param.name; });

TEST_F(SoundManagerTest, ANumberOutsideTheListIsLoggedAndPlaysNothing) {
    // Errors are expected in this test, so they are collected here to be counted and read.
    const rt::testing::CapturedErrors logged;
    SoundManager::PlaySound(static_cast<AudioTypes>(kAudioTypeCount));
    SoundManager::PlaySound(static_cast<AudioTypes>(-1));
    EXPECT_TRUE(InUse().empty());
    ASSERT_EQ(logged.Lines().size(), 2u);
    // The first number passed is kAudioTypeCount, so this text has to change whenever the length
    // of the list does.
    EXPECT_NE(logged.Lines()[0].find("28"), std::string::npos) << logged.Lines()[0];
}

// ---- the fading sounds -------------------------------------------------------------

struct FadingSound {
    const char* name;
    void (*start)(float seconds);
    void (*stop)(float seconds);
    std::string_view file;
    rt::Ref<SoundObject> SoundManager::*held;
};

class FadingSoundTest : public SoundManagerTest, public ::testing::WithParamInterface<FadingSound> {
protected:
    // Applies the member pointer to the fixture's manager. The result is null when nothing is
    // held, including after a fade-out has finished.
    SoundObject* Held() { return (manager.*GetParam().held).Get(); }
    /// Runs frame by frame, checking that the held volume moves one way only.
    void ExpectVolumeMoves(int frames, bool rising) {
        float last = Held()->Volume();
        // Ends early once the sound is given back, since there is no volume left to read. Equal
        // volumes pass, so a fade that has already reached its end does not fail.
        for (int i = 0; i < frames && Held(); ++i) {
            Frames(1);
            if (!Held()) break;
            const float now = Held()->Volume();
            EXPECT_TRUE(rising ? now >= last : now <= last) << "frame " << i << ": " << last << " then " << now;
            last = now;
        }
    }
};

TEST_P(FadingSoundTest, AStopSoonAfterTheStartCancelsTheFadeInAndFadesOutFromWhereItGot) {
    const FadingSound& c = GetParam();
    c.start(0.2f);
    SoundObject* sound = Held();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(sound->Clip()->Name(), c.file);
    EXPECT_FLOAT_EQ(sound->Volume(), 0) << "a fresh emitter starts silent";
    // Runs 4 frames, 0.0625 s into a fade of 0.2 s. That leaves the volume clearly between silence
    // and full, which the stop below needs to show where it fades out from.
    ExpectVolumeMoves(FramesIn(0.05f), true);
    const float reached = sound->Volume();
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 1);

    c.stop(0.1f);
    Frames(1);
    EXPECT_LT(sound->Volume(), reached);
    // A fade of 0.1 s takes 7 frames. One has run and 5 more run here, which leaves the sound at
    // about 0.094 s, just before its end; the single frame after the checks completes it.
    ExpectVolumeMoves(FramesIn(0.1f) - 2, false);
    EXPECT_TRUE(sound->IsPlaying()) << "heard to the end of its fade";
    EXPECT_GT(sound->Volume(), 0);
    Frames(1);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FLOAT_EQ(sound->Volume(), 0);
    EXPECT_FALSE(sound->IsInUse()) << "back in the pool";
    EXPECT_EQ(Held(), nullptr);
    // A fade-in still running on the returned emitter could raise the volume of whatever sound
    // takes it next.
    EXPECT_FALSE(rt::Tweens::Of(world).IsRunning(sound->GetObject(), SoundManager::kFadeInTweenName));
}

// A start while the sound is still held takes no second emitter: it cancels
// the fade-out and fades the same sound back in.
TEST_P(FadingSoundTest, AStartDuringTheFadeOutFadesTheSameSoundBackIn) {
    const FadingSound& c = GetParam();
    c.start(0.2f);
    // 20 frames are more than the 13 of the fade-in, so the stop starts from full volume.
    Seconds(0.3f);
    SoundObject* sound = Held();
    ASSERT_FLOAT_EQ(sound->Volume(), 1);
    c.stop(0.1f);
    // Three frames are about 0.047 s, roughly halfway through the fade-out, so the sound is
    // quieter but still held.
    Frames(3);
    const float fading = sound->Volume();
    ASSERT_LT(fading, 1);

    c.start(0.2f);
    EXPECT_EQ(Held(), sound);
    EXPECT_EQ(InUse().size(), 1u);
    EXPECT_FALSE(rt::Tweens::Of(world).IsRunning(sound->GetObject(), SoundManager::kFadeOutTweenName));
    ExpectVolumeMoves(FramesIn(0.2f), true);
    EXPECT_FLOAT_EQ(sound->Volume(), 1);
    // Far longer than the 0.1 s fade-out would have lasted, so if it were still going to stop the
    // sound, it would have done so by now.
    Seconds(0.5f);
    EXPECT_TRUE(sound->IsPlaying()) << "the cancelled fade-out never stops it";
    EXPECT_EQ(Held(), sound);
}

TEST_P(FadingSoundTest, ASoundHeldLongerThanItsClipPlaysOnUntilStopped) {
    const FadingSound& c = GetParam();
    c.start(0.2f);
    SoundObject* sound = Held();
    // Three clip lengths: a sound played only once would have ended and gone back to the pool long
    // before.
    Seconds(3 * sound->Clip()->Seconds());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(InUse().size(), 1u);
    c.stop(0.2f);
    Seconds(0.25f);
    EXPECT_TRUE(InUse().empty());
}

// A held sound started while effects were on is stopped whenever asked,
// or switching effects off mid-drift would leave it looping for good.
TEST_P(FadingSoundTest, StopsAfterEffectsWereSwitchedOff) {
    const FadingSound& c = GetParam();
    c.start(0.2f);
    SoundManager::SetSoundDisabled(true);
    // Switched off in the middle of the fade-in and run past its end, so the sound has had time to
    // disappear if the switch stopped it.
    Seconds(0.3f);
    EXPECT_NE(Held(), nullptr) << "what plays plays on";
    c.stop(0.1f);
    // 10 frames against the 7 of the fade-out, so the emitter has returned by the time the pool is
    // checked.
    Seconds(0.15f);
    EXPECT_TRUE(InUse().empty());
}

// Callers may ask for a stop without knowing whether a sound was started; the fixture also fails
// the test if that logs an error.
TEST_P(FadingSoundTest, AStopWithNothingHeldDoesNothing) {
    GetParam().stop(0.1f);
    Frames(2);
    EXPECT_TRUE(InUse().empty());
}

// The two sounds come from different places: the screech from a file of its own, the shock from
// the numbered list.
INSTANTIATE_TEST_SUITE_P(
    Sounds, FadingSoundTest,
    ::testing::Values(FadingSound{"TireScreech", SoundManager::PlayTireScreech, SoundManager::StopTireScreech,
                                  kTireScreechFile, &SoundManager::tireScreeching},
                      FadingSound{"LightningShock", SoundManager::PlayLightningShock,
                                  SoundManager::StopLightningShock, FileOf(AudioTypes::LightningShock),
                                  &SoundManager::lightningShock}),
    [](const ::testing::TestParamInfo<FadingSound>& test) { return test.param.name; });

// The race's draws follow its seed; picking a screech must not move them.
TEST_F(SoundManagerTest, PickingAScreechLeavesTheSharedRandomSourceAlone) {
    rt::Random::Shared().Seed(42);
    // A second source with the same seed. If nothing has drawn from the shared one, the next
    // number from both is the same, and the wide range makes a chance match very unlikely.
    rt::Random untouched(42);
    SoundManager::PlayTireScreech(0.2f);
    SoundManager::StopTireScreech(0.1f);
    // Outlasts the 0.1 s fade-out, so the first screech is given back and the next start has to
    // pick afresh instead of fading the held one in again.
    Seconds(0.2f);
    SoundManager::PlayTireScreech(0.2f);
    EXPECT_EQ(rt::Random::Shared().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

// ---- the motor -----------------------------------------------------------------------

TEST_F(SoundManagerTest, TheMotorLoopsUntilStoppedAndASecondStartKeepsOneLoop) {
    SoundManager::PlayRunCarSound();
    SoundObject* motor = SoundManager::carRunObject.Get();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->Clip()->Name(), FileOf(AudioTypes::AT_CAR01));
    EXPECT_FLOAT_EQ(motor->Volume(), 1);
    Seconds(2.5f);
    // The motor is asked for again while it is held. It has to keep its emitter, as a second loop
    // would be left running after one stop.
    SoundManager::PlayRunCarSound();
    EXPECT_EQ(SoundManager::carRunObject.Get(), motor);
    EXPECT_EQ(InUse().size(), 1u) << "no second loop";
    EXPECT_TRUE(motor->IsPlaying());

    SoundManager::StopRunCarSound();
    // Checked without running a frame: unlike the fading sounds, the motor stops and goes back to
    // the pool within the call.
    EXPECT_FALSE(motor->IsPlaying());
    EXPECT_FALSE(motor->IsInUse());
    EXPECT_FALSE(SoundManager::carRunObject);
    SoundManager::StopRunCarSound();  // nothing held: nothing to do
}

TEST_F(SoundManagerTest, TheMotorStopsAfterEffectsWereSwitchedOffMidRace) {
    SoundManager::PlayRunCarSound();
    SoundManager::SetSoundDisabled(true);
    Seconds(1.5f);
    ASSERT_TRUE(PlayingOn(FileOf(AudioTypes::AT_CAR01)));
    // The stop does not depend on the switch; otherwise a motor started before effects went off
    // would loop on with no way to end it.
    SoundManager::StopRunCarSound();
    EXPECT_TRUE(InUse().empty());
}

// ---- the music -----------------------------------------------------------------------

TEST_F(SoundManagerTest, TheMusicLoopsSoftlyAndItsSwitchPauseAndResumeSetItsVolumeAtOnce) {
    SoundManager::PlayMusic();
    SoundObject* music = SoundManager::musicObject.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Clip()->Name(), FileOf(AudioTypes::BGMusic));
    EXPECT_EQ(music->Group()->Bus(), rt::AudioBus::Music);
    EXPECT_FLOAT_EQ(music->Volume(), SoundManager::kMusicVolume);
    Seconds(1);
    // A second request while the music plays takes no further emitter.
    SoundManager::PlayMusic();
    EXPECT_EQ(InUse().size(), 1u) << "one music";

    // One action and the volume expected straight after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        float volume;
    };
    // The steps build on each other, so their order matters. Resuming does not override the
    // switch, and a refresh during a pause brings the volume back, because it follows the switch
    // and not the pause.
    for (const Step& step : {
             Step{"switched off", [] { SoundManager::SetMusicDisabled(true); }, 0},
             Step{"resumed while off", [] { SoundManager::ResumeMusic(); }, 0},
             Step{"switched on", [] { SoundManager::SetMusicDisabled(false); }, SoundManager::kMusicVolume},
             Step{"paused", [] { SoundManager::PauseMusic(); }, 0},
             Step{"refreshed while paused", [] { SoundManager::RefreshMusic(); }, SoundManager::kMusicVolume},
             Step{"paused again", [] { SoundManager::PauseMusic(); }, 0},
             Step{"resumed", [] { SoundManager::ResumeMusic(); }, SoundManager::kMusicVolume},
         }) {
        SCOPED_TRACE(step.what);
        step.act();
        // No frame runs between the action and this check, so the volume has to change at once and
        // not through a fade. The music itself goes on playing in each step.
        EXPECT_FLOAT_EQ(music->Volume(), step.volume);
        EXPECT_TRUE(music->IsPlaying());
    }
}

TEST_F(SoundManagerTest, MusicSwitchedOffBeforeItStartsStartsSilent) {
    SoundManager::SetMusicDisabled(true);
    SoundManager::PlayMusic();
    // The music is started and held even while switched off, at volume 0, so that switching it on
    // later only has to raise the volume.
    ASSERT_TRUE(SoundManager::musicObject);
    EXPECT_FLOAT_EQ(SoundManager::musicObject->Volume(), 0);
    SoundManager::SetMusicDisabled(false);
    EXPECT_FLOAT_EQ(SoundManager::musicObject->Volume(), SoundManager::kMusicVolume);
}

// ---- what goes wrong -------------------------------------------------------------------

TEST_F(SoundSceneTest, WithoutAManagerEveryCallDoesNothingSilently) {
    SoundManager::PlaySound(AudioTypes::Explosion);
    SoundManager::PlayTireScreech(0.2f);
    SoundManager::StopTireScreech(0.1f);
    SoundManager::PlayLightningShock(0.2f);
    SoundManager::StopLightningShock(0.2f);
    SoundManager::PlayRunCarSound();
    SoundManager::StopRunCarSound();
    SoundManager::PlayMusic();
    SoundManager::RefreshMusic();
    SoundManager::PauseMusic();
    SoundManager::ResumeMusic();
    Frames(2);
    EXPECT_TRUE(InUse().empty());
}

// A copy of the packed sounds with one file missing.
class MissingSoundFileTest : public SoundSceneTest {
protected:
    MissingSoundFileTest() {
        // The temporary folder is a member and exists by now. The copy comes first, then the
        // removal, and only the finished folder is made the asset root.
        std::filesystem::copy(std::filesystem::path(TALLOMIR_ASSET_DIR) / "sounds", assets.Path() / "sounds");
        std::filesystem::remove(assets.Path() / FileOf(AudioTypes::Explosion));
        rt::Assets::SetRoot(assets.Path());
    }
    // Runs before the temporary folder is destroyed. Without it, later tests in the same process
    // would look for their assets in a folder that is gone.
    ~MissingSoundFileTest() override { rt::Assets::SetRoot(std::nullopt); }

    // Keeps TALLOMIR_ASSETS without a value during the test, so that a setting from outside cannot
    // interfere with the root chosen here.
    rt::testing::ScopedEnv noEnvRoot{"TALLOMIR_ASSETS", std::nullopt};
    rt::testing::TempFolder assets{"sounds"};
};

TEST_F(MissingSoundFileTest, IsLoggedOnceByNameAndThatSoundAloneStaysSilent) {
    // In place before the manager is added, because the missing file is reported at that moment,
    // before a frame has run or a sound is asked for.
    const rt::testing::CapturedErrors logged;
    world.CreateObject("SoundManager").AddComponent<SoundManager>();
    ASSERT_EQ(logged.Lines().size(), 1u);
    EXPECT_NE(logged.Lines()[0].find("sounds/explosion.wav"), std::string::npos) << logged.Lines()[0];

    // Asked for three times to show that playing the missing sound adds no further lines and keeps
    // no emitter; GameEnd then shows that the other sounds still work.
    for (int i = 0; i < 3; ++i) SoundManager::PlaySound(AudioTypes::Explosion);
    SoundManager::PlaySound(AudioTypes::GameEnd);
    Frames(2);
    EXPECT_EQ(InUse().size(), 1u) << "the silent ones went back at once";
    EXPECT_TRUE(PlayingOn(FileOf(AudioTypes::GameEnd)));
    EXPECT_EQ(logged.Lines().size(), 1u) << "logged once";
}

}  // namespace
