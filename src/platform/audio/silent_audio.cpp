// The back end without a device: each channel counts its clip down by the
// real frame time, so a clip ends on the frame it would end on a device.
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/sound_file_length.hpp"

namespace rt {
namespace {

class SilentAudio final : public AudioBackend {
public:
    AudioClipRef Load(const std::filesystem::path& file, const std::string& name, std::string& error) override {
        const std::optional<float> seconds = ReadSoundFileSeconds(file);
        if (seconds) return std::make_shared<const AudioClip>(name, *seconds);
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }

    void ReserveChannels(int count) override {
        if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<std::size_t>(count));
    }

    void Play(int channel, const AudioClip& clip, bool loop, float) override {
        channels_[Index(channel)] = {clip.Seconds(), true, loop};
    }

    void Stop(int channel) override { channels_[Index(channel)].playing = false; }

    void SetVolume(int, float) override {}

    void TakeEnded(float realSeconds, std::vector<int>& ended) override {
        // Keeps clips whose length is a whole number of frames from ending a frame late.
        constexpr double kSlack = 1e-6;
        ended.clear();
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            Channel& channel = channels_[i];
            if (!channel.playing || channel.loop) continue;
            channel.secondsLeft -= realSeconds;
            if (channel.secondsLeft > kSlack) continue;
            channel.playing = false;
            ended.push_back(static_cast<int>(i));
        }
    }

private:
    struct Channel {
        double secondsLeft = 0;
        bool playing = false;
        bool loop = false;
    };

    static std::size_t Index(int channel) { return static_cast<std::size_t>(channel); }

    std::vector<Channel> channels_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace rt
