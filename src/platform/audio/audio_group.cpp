/*
 * Stores a group's volume and bus, and has the owning Audio reapply volumes after either changes.
 */
#include "platform/audio/audio_group.hpp"

#include <algorithm>

#include "platform/audio/audio.hpp"

namespace rt {

void AudioGroup::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    audio_.ApplyVolumes();
}

void AudioGroup::SetBus(AudioBus bus) {
    bus_ = bus;
    audio_.ApplyVolumes();
}

}  // namespace rt
