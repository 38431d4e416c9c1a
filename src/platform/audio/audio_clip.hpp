#pragma once
// A sound file made ready to play, loaded once per file through
// rt::Audio::LoadClip and shared by every player that plays it.

#include <memory>
#include <string>

struct Mix_Chunk;

namespace rt {

class AudioClip {
public:
    /// A clip that plays: its length, and its samples when a device decoded them.
    AudioClip(std::string name, float seconds, Mix_Chunk* samples = nullptr);
    /// Stands in for a file that could not be read: no length, and no player plays it.
    static std::shared_ptr<const AudioClip> Missing(std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The asset path it was loaded from.
    const std::string& Name() const { return name_; }
    float Seconds() const { return seconds_; }
    bool Loaded() const { return loaded_; }
    /// The decoded samples; null without a sound device.
    Mix_Chunk* Samples() const { return samples_; }

private:
    explicit AudioClip(std::string name);

    std::string name_;
    float seconds_ = 0;
    Mix_Chunk* samples_ = nullptr;
    bool loaded_ = true;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rt
