#pragma once
// One sound emitter from the pool: a scene object with an rt::AudioPlayer,
// borrowed by the SoundManager for each sound it plays. A sound played once
// goes back to the pool by itself once it has ended; a looping one stays out
// until its user stops it and returns it (Deactivate).
//
// The wait for the end is a check in Update rather than a routine: it runs
// from the frame after the start, once a frame, and a borrowed emitter costs
// no allocation, so sounds can be played at any rate during a race.

#include <string_view>

#include "foundation/poolable_object.hpp"
#include "platform/audio/audio_clip.hpp"

namespace rt {
class AudioGroup;
class AudioPlayer;
}  // namespace rt

class SoundObject : public Quorvane::PoolableObject {
public:
    static constexpr std::string_view PoolKind() { return "SoundObject"; }

    // Read and written through to the player.
    const rt::AudioClipRef& Clip() const;
    void SetClip(rt::AudioClipRef clip);
    rt::AudioGroup* Group() const;
    void SetGroup(rt::AudioGroup* group);
    float Volume() const;
    void SetVolume(float volume);
    bool IsPlaying() const;

    /// Plays the clip on the group from its start; one that does not loop
    /// returns the object to the pool once it has ended.
    void Play(rt::AudioClipRef clip, rt::AudioGroup* group, bool isLoop);
    /// Silences it; a sound that was played once then goes back to the pool on the next frame.
    void Stop();
    /// What a fade sets on each of its steps.
    void VolumeControl(float val) { SetVolume(val); }

    // Pool hooks: every use starts with Play, which sets all there is.
    void Init() override {}
    void CleanUp() override {}

    void Update() override;

private:
    rt::AudioPlayer& Player() const;

    mutable rt::AudioPlayer* player_ = nullptr;  // on its own object, looked up at first use
    bool returnsWhenEnded_ = false;
    int playedOnFrame_ = 0;
};
