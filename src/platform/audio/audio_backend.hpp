#pragma once
// Where rt::Audio's players are heard: the sound device through SDL_mixer, or
// a silent stand-in (headless runs, tests, machines without sound) that keeps
// time with the frames so clips still end after their length. Channels are
// numbered from 0; rt::Audio hands one to each player. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace rt {

class AudioBackend {
public:
    /// More players than this at once stay silent.
    static constexpr int kMaxChannels = 256;

    virtual ~AudioBackend() = default;

    /// The clip in an existing file, or null with the reason in `error`.
    virtual AudioClipRef Load(const std::filesystem::path& file, const std::string& name, std::string& error) = 0;
    /// Makes channels 0 .. count - 1 ready to play.
    virtual void ReserveChannels(int count) = 0;
    /// Starts the clip from its beginning on the channel, cutting off what played there.
    virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    /// Stops the channel; a stopped clip is not reported as ended.
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    /// Puts in `ended` (emptied first) the channels whose clip ended by itself
    /// since the last call, after `realSeconds` more have passed. The caller
    /// keeps the list from frame to frame, so a frame allocates nothing.
    virtual void TakeEnded(float realSeconds, std::vector<int>& ended) = 0;
};

/// The machine's sound device, or null with the reason in `error`.
std::unique_ptr<AudioBackend> OpenSoundDevice(std::string& error);
std::unique_ptr<AudioBackend> CreateSilentAudio();

}  // namespace rt
