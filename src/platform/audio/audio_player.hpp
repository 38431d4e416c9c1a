#pragma once
// A sound emitter on a scene object: plays one clip at a time, once or
// looping, at its own volume times its output group's. It is silenced when
// its object is deactivated, when it is disabled and when it is destroyed.

#include "platform/audio/audio_clip.hpp"
#include "platform/core/behaviour.hpp"

namespace rt {

class AudioGroup;

class AudioPlayer : public Behaviour {
public:
    const AudioClipRef& Clip() const { return clip_; }
    /// Another clip stops what is playing.
    void SetClip(AudioClipRef clip);

    /// Null plays at full volume on the effects bus.
    AudioGroup* Group() const { return group_; }
    void SetGroup(AudioGroup* group);

    float Volume() const { return volume_; }
    /// 0..1; heard at once.
    void SetVolume(float volume);

    bool Loop() const { return loop_; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    /// Plays the clip from its start, cutting off what was playing. Nothing
    /// while the player is inactive or disabled, or without a loaded clip.
    void Play();
    void Stop();
    /// From Play until Stop or, for a clip that does not loop, until the
    /// start of the frame after it ended.
    bool IsPlaying() const { return playing_; }
    /// What the mixer plays it at: its volume × its group's, 0 on a muted bus;
    /// 0 while it is not playing.
    float OutputVolume() const { return outputVolume_; }

    /// Also runs as it is destroyed, so no sound outlives its player.
    void OnDisable() override;

private:
    friend class Audio;

    AudioClipRef clip_;
    AudioGroup* group_ = nullptr;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    float outputVolume_ = 0;
    int channel_ = -1;  // held from the first Play until destroyed
};

}  // namespace rt
