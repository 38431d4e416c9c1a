#pragma once
// The world's sound: clips loaded once per file, the mixer's output groups,
// the switches that mute effects and music, and the channels the players
// (rt::AudioPlayer) are heard on. Main thread only.
//
//   rt::Audio& audio = rt::Audio::Of(world);
//   auto& player = object.AddComponent<rt::AudioPlayer>();
//   player.SetClip(audio.LoadClip("sounds/gem_collect.wav"));
//   player.SetGroup(&audio.Group("GemCollect"));
//   player.Play();
//
// Without a sound device the players play silently but keep time: a clip
// still ends after its length, counted in real frame time.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_group.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world_system.hpp"

namespace rt {

class AudioBackend;
class AudioPlayer;
class World;

enum class AudioOutput {
    /// The sound device, unless TALLOMIR_AUDIO=null or none opens (then
    /// silent, said in one log line).
    Device,
    Silent,
};

class Audio : public WorldSystem {
public:
    /// The world's audio, added on first use, on the sound device when there is one.
    static Audio& Of(World& world);

    explicit Audio(AudioOutput output);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// False when players are heard nowhere.
    bool HasDevice() const { return hasDevice_; }

    /// The clip in a WAV or Ogg Vorbis file under rt::Assets::Root(), loaded
    /// once per path. A file that can't be read logs once and gives a clip
    /// that is not Loaded(), which players leave unplayed.
    AudioClipRef LoadClip(std::string_view assetPath);

    /// The output group of that name, made (at volume 1, on the effects bus)
    /// on first use. It lives as long as the audio.
    AudioGroup& Group(std::string_view name);

    bool EffectsMuted() const { return mutedBuses_[Index(AudioBus::Effects)]; }
    bool MusicMuted() const { return mutedBuses_[Index(AudioBus::Music)]; }
    /// A muted bus silences its players at once; they go on playing unheard.
    void SetEffectsMuted(bool muted) { SetMuted(AudioBus::Effects, muted); }
    void SetMusicMuted(bool muted) { SetMuted(AudioBus::Music, muted); }

    /// Players whose clip ended return to idle here.
    void BeginFrame(World& world) override;

private:
    friend class AudioPlayer;
    friend class AudioGroup;

    static std::size_t Index(AudioBus bus) { return static_cast<std::size_t>(bus); }

    void SetMuted(AudioBus bus, bool muted);
    void Start(AudioPlayer& player);
    void Stop(AudioPlayer& player);
    void MarkIdle(AudioPlayer& player);
    void ApplyVolume(AudioPlayer& player);
    void ApplyVolumes();
    int TakeChannel(AudioPlayer& player);
    float MixedVolume(const AudioPlayer& player) const;

    std::unique_ptr<AudioBackend> backend_;
    bool hasDevice_ = false;
    std::unordered_map<std::string, AudioClipRef> clips_;
    std::vector<std::unique_ptr<AudioGroup>> groups_;
    std::vector<Ref<AudioPlayer>> channelOwners_;  // by channel; free again once its player is destroyed
    std::vector<int> endedChannels_;  // this frame's, kept for the next
    std::array<bool, 2> mutedBuses_{};  // by AudioBus
    bool warnedChannelsFull_ = false;
};

}  // namespace rt
