// The back end on the machine's sound device, through SDL_mixer. SDL_mixer
// reports a channel that finished on its own audio thread; that thread only
// raises the channel's flag, and the main thread collects the flags once a frame.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/audio/audio_backend.hpp"

namespace rt {
namespace {

constexpr int kChannelsAtOnce = 16;  // channels are added in steps of this many

std::array<std::atomic<bool>, AudioBackend::kMaxChannels> channelEnded;
bool deviceOpen = false;  // SDL_mixer drives one device per process

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < AudioBackend::kMaxChannels) {
        channelEnded[static_cast<std::size_t>(channel)].store(true, std::memory_order_release);
    }
}

std::atomic<bool>& EndedFlag(int channel) { return channelEnded[static_cast<std::size_t>(channel)]; }

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SoundDevice final : public AudioBackend {
public:
    explicit SoundDevice(int bytesPerSecond) : bytesPerSecond_(bytesPerSecond) { ReserveChannels(kChannelsAtOnce); }

    ~SoundDevice() override {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    AudioClipRef Load(const std::filesystem::path& file, const std::string& name, std::string& error) override {
        Mix_Chunk* samples = Mix_LoadWAV(file.string().c_str());
        if (!samples) {
            error = Mix_GetError();
            return nullptr;
        }
        const float seconds = static_cast<float>(samples->alen) / static_cast<float>(bytesPerSecond_);
        return std::make_shared<const AudioClip>(name, seconds, samples);
    }

    void ReserveChannels(int count) override {
        if (count <= channels_) return;
        const int rounded = (count + kChannelsAtOnce - 1) / kChannelsAtOnce * kChannelsAtOnce;
        channels_ = Mix_AllocateChannels(std::min(rounded, kMaxChannels));
    }

    void Play(int channel, const AudioClip& clip, bool loop, float volume) override {
        // Halting first reports the old clip now, so the flag cleared next belongs to the new one.
        Mix_HaltChannel(channel);
        EndedFlag(channel).store(false, std::memory_order_relaxed);
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, clip.Samples(), loop ? -1 : 0) < 0) EndedFlag(channel).store(true);
    }

    void Stop(int channel) override {
        Mix_HaltChannel(channel);
        EndedFlag(channel).store(false, std::memory_order_relaxed);
    }

    void SetVolume(int channel, float volume) override { Mix_Volume(channel, MixerVolume(volume)); }

    void TakeEnded(float, std::vector<int>& ended) override {
        ended.clear();
        for (int channel = 0; channel < channels_; ++channel) {
            if (EndedFlag(channel).exchange(false, std::memory_order_acquire)) ended.push_back(channel);
        }
    }

private:
    int bytesPerSecond_;
    int channels_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSoundDevice(std::string& error) {
    if (deviceOpen) {
        error = "another world has the device";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; without Ogg support such clips log as unreadable
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, outputChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    Mix_ChannelFinished(&OnChannelFinished);
    deviceOpen = true;
    return std::make_unique<SoundDevice>(frequency * outputChannels * SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace rt
