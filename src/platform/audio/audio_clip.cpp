#include "platform/audio/audio_clip.hpp"

#include <SDL_mixer.h>

namespace rt {

AudioClip::AudioClip(std::string name, float seconds, Mix_Chunk* samples)
    : name_(std::move(name)), seconds_(seconds), samples_(samples) {}

AudioClip::AudioClip(std::string name) : name_(std::move(name)), loaded_(false) {}

std::shared_ptr<const AudioClip> AudioClip::Missing(std::string name) {
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name)));
}

// Freeing samples silences any channel still playing them, and is safe after
// the device has closed.
AudioClip::~AudioClip() {
    if (samples_) Mix_FreeChunk(samples_);
}

}  // namespace rt
