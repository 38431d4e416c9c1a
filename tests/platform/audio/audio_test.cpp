// Audio on the silent back end: clips, players, output groups and the mute
// switches, timed by the world's frames.
#include "platform/audio/audio.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/assets.hpp"
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/system/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "support/allocation_counter.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

namespace rt {
namespace {

// Frames of an eighth of a second add up exactly, so clip ends fall on frames.
constexpr float kFrame = 0.125f;

// Writes the lowest byte first by shifting, so the result does not depend on the host's byte
// order. For example, 44100 is 0xAC44 and in 4 bytes becomes 44 AC 00 00.
std::string LittleEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

/// A 16-bit PCM WAV of silence, with an optional extra chunk before its samples.
std::string WavFile(int sampleRate, int channels, int frames, std::string_view chunkBeforeData = {}) {
    // Two bytes for each sample of each channel, so 22050 mono frames take 44100 bytes. The
    // factors are widened first so that the product is not computed in int.
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels) * 2;
    // The 16 bytes of the format chunk, in their fixed order: PCM tag, channels, sample rate,
    // bytes per second, bytes per frame and bits per sample.
    const std::string format = LittleEndian(1, 2) + LittleEndian(static_cast<std::uint64_t>(channels), 2) +
                               LittleEndian(static_cast<std::uint64_t>(sampleRate), 4) +
                               LittleEndian(static_cast<std::uint64_t>(sampleRate * channels * 2), 4) +
                               LittleEndian(static_cast<std::uint64_t>(channels * 2), 2) + LittleEndian(16, 2);
    const std::string body = "WAVE" + std::string("fmt ") + LittleEndian(16, 4) + format +
                             std::string(chunkBeforeData) + "data" + LittleEndian(dataBytes, 4) +
                             std::string(dataBytes, '\0');
    // The RIFF size counts what follows it, from WAVE on. Without an extra chunk that is 36 bytes
    // plus the samples, so the samples start at byte 44; the tests that cut files short rely on
    // these offsets.
    return "RIFF" + LittleEndian(body.size(), 4) + body;
}

// Builds a page holding one packet in one segment. The packet's size goes into a single byte, and
// 255 there would mean that the packet continues, so packets must stay shorter than 255 bytes. The
// sequence number and checksum are left at 0.
std::string OggPage(char headerType, std::uint64_t granulePosition, std::string_view packet) {
    return std::string("OggS") + '\0' + headerType + LittleEndian(granulePosition, 8) + LittleEndian(1, 4) +
           LittleEndian(0, 4) + LittleEndian(0, 4) + '\1' + static_cast<char>(packet.size()) + std::string(packet);
}

/// The identification page and one audio page ending at `samples`.
std::string OggVorbisFile(int sampleRate, std::uint64_t samples) {
    // The maximum, nominal and minimum bitrates, 4 bytes each, all left at 0.
    const std::string kUnsetBitrates(12, '\0');
    const std::string identification = std::string("\x01vorbis") + LittleEndian(0, 4) + '\1' +
                                       LittleEndian(static_cast<std::uint64_t>(sampleRate), 4) + kUnsetBitrates +
                                       '\xB8' + '\1';
    // Header type 2 marks the first page of the stream and 4 the last. The last page's position is
    // the total sample count, which gives the length: 72000 samples at 48000 a second last 1.5 s.
    // The audio packet itself is just one zero byte.
    return OggPage('\2', 0, identification) + OggPage('\4', samples, std::string(1, '\0'));
}

// Gives each test a silent world, a temporary asset folder with two short clips, and an object to
// play them on. The members are built in declaration order before the constructor body runs, so
// the folder exists when the clips are written and the world exists when audio and speaker are
// made from it.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        world.SetHeadlessFrameSeconds(kFrame);
        Assets::SetRoot(folder.Path());
        WriteAsset("half_second.wav", WavFile(44100, 1, 22050));
        WriteAsset("quarter_second.wav", WavFile(44100, 1, 11025));
    }
    // The asset root is shared by the process, so it must not go on pointing at this test's
    // folder.
    ~AudioTest() override { Assets::SetRoot(std::nullopt); }

    void WriteAsset(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
        // clip is loaded from them.
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    }

    // Adds a new player on each call, so calling it again for the same object leaves the earlier
    // players in place.
    AudioPlayer& PlayerOf(std::string_view clip, Object& on) {
        auto& player = on.AddComponent<AudioPlayer>();
        player.SetClip(audio.LoadClip(clip));
        return player;
    }
    AudioPlayer& PlayingHalfSecond(Object& on) {
        AudioPlayer& player = PlayerOf("half_second.wav", on);
        player.Play();
        return player;
    }

    // Keeps the variable unset while the fixture lives, so a value on the machine running the
    // tests plays no part.
    testing::ScopedEnv noEnvRoot{"TALLOMIR_ASSETS", std::nullopt};
    testing::TempFolder folder{"audio"};
    World world;
    // A reference into the world, so it must be declared after it.
    Audio& audio = world.AddSystem<Audio>(AudioOutput::Silent);
    Object& speaker = world.CreateObject("speaker");
};

TEST_F(AudioTest, TheWorldHasOneSilentAudio) {
    // The look-up must return the system the fixture added, not a second one.
    EXPECT_EQ(&Audio::Of(world), &audio);
    EXPECT_FALSE(audio.HasDevice());
}

TEST_F(AudioTest, ReadsHowLongEachKindOfFilePlays) {
    // The stated size of 3 leaves out the padding byte. A reader that skips only 3 bytes would
    // look for the next chunk one byte too early.
    const std::string list = "LIST" + LittleEndian(3, 4) + "abc" + '\0';  // odd size, padded to even
    // The lengths are frames divided by sample rate, whatever the channel count: 33075 / 22050 =
    // 1.5 and 2000 / 8000 = 0.25. The cut file claims 44100 frames but keeps its 44 header bytes
    // and 11025 frames, so it lasts 0.25 s.
    const struct {
        const char* label;
        std::string bytes;
        float seconds;
    } cases[] = {
        {"mono WAV", WavFile(44100, 1, 22050), 0.5f},
        {"stereo WAV at 22.05 kHz", WavFile(22050, 2, 33075), 1.5f},
        {"WAV with a chunk before its samples", WavFile(8000, 1, 2000, list), 0.25f},
        {"WAV cut short plays what it holds", WavFile(44100, 1, 44100).substr(0, 44 + 11025 * 2), 0.25f},
        {"Ogg Vorbis", OggVorbisFile(48000, 72000), 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The label serves as the file name and has no extension, so the kind of file must be told
        // from its bytes.
        WriteAsset(c.label, c.bytes);
        const AudioClipRef clip = audio.LoadClip(c.label);
        EXPECT_TRUE(clip->Loaded());
        EXPECT_FLOAT_EQ(clip->Seconds(), c.seconds);
    }
}

TEST_F(AudioTest, LoadsEachFileOnce) {
    const AudioClipRef clip = audio.LoadClip("half_second.wav");
    EXPECT_EQ(clip->Name(), "half_second.wav");
    // With the file gone, the next load can only succeed by returning the clip already held.
    std::filesystem::remove(folder.Path() / "half_second.wav");

    EXPECT_EQ(audio.LoadClip("half_second.wav"), clip);
    EXPECT_NE(audio.LoadClip("quarter_second.wav"), clip);
}

TEST_F(AudioTest, AFileThatCannotBeReadLogsOnceAndNeverPlays) {
    WriteAsset("text.wav", "not a sound");
    // The first 36 bytes end just after the format chunk, so the data chunk is missing altogether.
    WriteAsset("no_samples.wav", WavFile(44100, 1, 100).substr(0, 36));
    // The page is an Ogg page, but its packet does not begin with the Vorbis signature.
    WriteAsset("no_vorbis.ogg", OggPage('\2', 0, "\x01opus-ish header"));
    for (const char* name : {"missing.wav", "text.wav", "no_samples.wav", "no_vorbis.ogg"}) {
        SCOPED_TRACE(name);
        testing::CapturedErrors errors;
        const AudioClipRef clip = audio.LoadClip(name);
        // The failed clip is kept too: asking again gives the same clip and adds no second error
        // line.
        EXPECT_EQ(audio.LoadClip(name), clip);
        EXPECT_FALSE(clip->Loaded());
        EXPECT_EQ(clip->Seconds(), 0);
        ASSERT_EQ(errors.Lines().size(), 1u);
        EXPECT_NE(errors.Lines()[0].find(name), std::string::npos);

        AudioPlayer& player = PlayerOf(name, speaker);
        // Playing a clip that did not load is allowed and leaves the player idle.
        player.Play();
        world.RunFrames(2);
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(AudioTest, AClipEndsAfterItsLengthInRealTime) {
    // The second pass freezes scaled time; the clip must still end on the same frame.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        world.Time().SetTimeScale(timeScale);
        AudioPlayer& player = PlayingHalfSecond(speaker);
        // Three frames make 0.375 s, short of the clip's 0.5 s; the fourth lands exactly on its
        // end.
        world.RunFrames(3);
        EXPECT_TRUE(player.IsPlaying());
        world.RunFrames(1);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.OutputVolume(), 0);
    }
}

// Players come back to idle each frame without the frame allocating, so
// short sounds can be played at any rate.
TEST_F(AudioTest, AClipPlayedAndEndedAllocatesNothingAfterTheFirstPlay) {
    // The first play is left out of the count, so storage set up then and kept for later does not
    // matter.
    AudioPlayer& player = PlayingHalfSecond(speaker);
    world.RunFrames(5);
    ASSERT_FALSE(player.IsPlaying());

    const long before = testing::AllocationsOnThisThread();
    player.Play();
    // The clip ends on the fourth frame; the fifth takes in a frame with the player idle again.
    world.RunFrames(5);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(testing::AllocationsOnThisThread() - before, 0);
}

TEST_F(AudioTest, ALoopingClipPlaysUntilStopped) {
    AudioPlayer& player = PlayerOf("quarter_second.wav", speaker);
    player.SetLoop(true);
    player.Play();
    // Forty frames are 5 s, or twenty passes through the quarter-second clip.
    world.RunFrames(40);
    EXPECT_TRUE(player.IsPlaying());

    // Stop takes effect at once, and the frame after it shows that looping does not start the clip
    // again.
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, PlayingAgainStartsTheClipOver) {
    AudioPlayer& player = PlayingHalfSecond(speaker);
    world.RunFrames(2);
    player.Play();
    // Five frames have now passed since the first Play, more than the clip's four. It still plays
    // only because the second Play went back to the start.
    world.RunFrames(3);
    EXPECT_TRUE(player.IsPlaying());

    player.Stop();
    // Play after Stop also begins at zero. Had it resumed at 0.375 s, the clip would end after one
    // more frame instead of four.
    player.Play();
    world.RunFrames(3);
    EXPECT_TRUE(player.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, AnotherClipStopsThePlayer) {
    AudioPlayer& player = PlayingHalfSecond(speaker);
    // Loading the name again yields the same clip, and setting the clip a player already has does
    // not interrupt it.
    player.SetClip(audio.LoadClip("half_second.wav"));
    EXPECT_TRUE(player.IsPlaying());

    player.SetClip(audio.LoadClip("quarter_second.wav"));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, ThePlayerIsMixedAtItsVolumeTimesItsGroups) {
    AudioGroup& engine = audio.Group("Engine");
    EXPECT_EQ(&audio.Group("Engine"), &engine);
    AudioPlayer& player = PlayerOf("half_second.wav", speaker);
    player.SetGroup(&engine);
    player.SetVolume(0.8f);
    engine.SetVolume(0.5f);
    EXPECT_EQ(player.OutputVolume(), 0);  // not playing

    player.Play();
    // The product of both volumes, 0.8 * 0.5 = 0.4. Later changes to either one reach a clip that
    // is already playing, with no new Play.
    EXPECT_FLOAT_EQ(player.OutputVolume(), 0.4f);
    engine.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(player.OutputVolume(), 0.2f);
    player.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(player.OutputVolume(), 0.1f);
    // A group the player does not belong to has no effect on it.
    audio.Group("Popup").SetVolume(0.1f);
    EXPECT_FLOAT_EQ(player.OutputVolume(), 0.1f);
    // Without a group the player's own volume of 0.4 is used alone.
    player.SetGroup(nullptr);
    EXPECT_FLOAT_EQ(player.OutputVolume(), 0.4f);

    // Volumes are clamped to the range 0 to 1, for groups and players alike.
    engine.SetVolume(3);
    player.SetVolume(-1);
    EXPECT_EQ(engine.Volume(), 1);
    EXPECT_EQ(player.Volume(), 0);
}

TEST_F(AudioTest, MutingABusSilencesItsPlayersWhileTheyPlayOn) {
    AudioGroup& music = audio.Group("Music");
    music.SetBus(AudioBus::Music);
    AudioPlayer& effect = PlayingHalfSecond(speaker);
    Object& radio = world.CreateObject("radio");
    AudioPlayer& song = PlayerOf("half_second.wav", radio);
    song.SetGroup(&music);
    song.SetVolume(0.1f);
    song.Play();

    // The effect has no group, yet this switch silences it: players without a group count as
    // effects.
    audio.SetEffectsMuted(true);
    EXPECT_TRUE(audio.EffectsMuted());
    EXPECT_EQ(effect.OutputVolume(), 0);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(song.OutputVolume(), 0.1f);
    // Starting again during the mute must not bring the sound back.
    effect.Play();
    EXPECT_EQ(effect.OutputVolume(), 0);

    audio.SetMusicMuted(true);
    EXPECT_EQ(song.OutputVolume(), 0);
    // The song's group changes bus while both are muted, so nothing is heard yet. Unmuting effects
    // then brings the song back at 0.1 although music is still muted, which shows that the new bus
    // is the one that counts.
    music.SetBus(AudioBus::Effects);
    EXPECT_EQ(song.OutputVolume(), 0);

    audio.SetEffectsMuted(false);
    EXPECT_FLOAT_EQ(effect.OutputVolume(), 1);
    EXPECT_FLOAT_EQ(song.OutputVolume(), 0.1f);
}

TEST_F(AudioTest, StopsWhenItsObjectGoesInactiveOrItIsDisabled) {
    const struct {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*silence)(Object& parent, AudioPlayer& player);
    } cases[] = {
        {"object deactivated", [](Object&, AudioPlayer& p) { p.GetObject().SetActive(false); }},
        {"parent deactivated", [](Object& parent, AudioPlayer&) { parent.SetActive(false); }},
        {"player disabled", [](Object&, AudioPlayer& p) { p.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Object& parent = world.CreateObject("car");
        Object& motor = world.CreateObject("motor", &parent);
        AudioPlayer& player = PlayerOf("half_second.wav", motor);
        // Looping rules out the clip simply reaching its end.
        player.SetLoop(true);
        player.Play();

        c.silence(parent, player);
        EXPECT_FALSE(player.IsPlaying());
        // Play is also refused while the player is silenced, so it leaves nothing waiting to start
        // later.
        player.Play();
        EXPECT_FALSE(player.IsPlaying());
        // Undoes each of the three ways of silencing, whichever one this case used.
        parent.SetActive(true);
        motor.SetActive(true);
        player.SetEnabled(true);
        EXPECT_FALSE(player.IsPlaying());  // nothing resumes by itself
    }
}

TEST_F(AudioTest, ADestroyedPlayerGivesItsChannelBack) {
    std::vector<Object*> speakers;
    // One playing clip for each channel leaves the back end with none to spare.
    for (int i = 0; i < AudioBackend::kMaxChannels; ++i) {
        speakers.push_back(&world.CreateObject("speaker"));
        PlayingHalfSecond(*speakers.back());
    }
    Object& late = world.CreateObject("late");
    AudioPlayer& latePlayer = PlayerOf("half_second.wav", late);
    // With no free channel the request is dropped: it neither waits nor takes a channel from
    // another player.
    latePlayer.Play();
    EXPECT_FALSE(latePlayer.IsPlaying());

    world.Destroy(*speakers.front());
    // Destruction happens at the end of this frame. Only 0.125 s pass, so the other half-second
    // clips still hold their channels and the free one must come from the destroyed player.
    world.RunFrames(1);
    latePlayer.Play();
    EXPECT_TRUE(latePlayer.IsPlaying());
}

TEST(AudioOutputTest, TheEnvironmentCanSilenceTheDeviceWithOneLogLine) {
    testing::ScopedEnv silent("TALLOMIR_AUDIO", "null");
    std::vector<std::string> lines;
    // The sink is shared by the process and refers to the local vector, so the previous one must
    // be restored before the vector goes away.
    const Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        // The inner scope destroys the world while the sink is still in place, so lines logged at
        // shutdown count towards the single line expected.
        World world;
        EXPECT_FALSE(Audio::Of(world).HasDevice());
    }
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TALLOMIR_AUDIO=null"), std::string::npos);
}

}  // namespace
}  // namespace rt
