#pragma once
// An output group of the mixer: a named volume that every player sent to it
// is multiplied by, on one of the two buses the game's switches mute.

#include <string>

namespace rt {

class Audio;

enum class AudioBus { Effects, Music };

class AudioGroup {
public:
    AudioGroup(Audio& audio, std::string name) : audio_(audio), name_(std::move(name)) {}
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& Name() const { return name_; }

    float Volume() const { return volume_; }
    /// 0..1; players of the group that are playing take it at once.
    void SetVolume(float volume);

    AudioBus Bus() const { return bus_; }
    void SetBus(AudioBus bus);

private:
    Audio& audio_;
    std::string name_;
    float volume_ = 1;
    AudioBus bus_ = AudioBus::Effects;
};

}  // namespace rt
