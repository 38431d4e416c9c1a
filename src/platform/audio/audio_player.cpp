/*
 * Keeps one player's settings and calls on the world's Audio to start, stop or remix it; changes
 * made while idle are just stored.
 */
#include "platform/audio/audio_player.hpp"

#include <algorithm>

#include "platform/audio/audio.hpp"

namespace rt {

void AudioPlayer::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    // Stopped before clip_ lets go, since dropping the last reference frees the samples.
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayer::SetGroup(AudioGroup* group) {
    group_ = group;
    if (playing_) Audio::Of(GetWorld()).ApplyVolume(*this);
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) Audio::Of(GetWorld()).ApplyVolume(*this);
}

void AudioPlayer::Play() {
    if (!IsActiveAndEnabled() || !clip_ || !clip_->Loaded()) return;
    Audio::Of(GetWorld()).Start(*this);
}

void AudioPlayer::Stop() {
    if (playing_) Audio::Of(GetWorld()).Stop(*this);
}

void AudioPlayer::OnDisable() { Stop(); }

}  // namespace rt
