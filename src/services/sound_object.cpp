/*
 * Plays clips through the audio player on its own object and sends itself back to the pool after a
 * one-off sound. Play records whether a return is due and the frame it started on, and Update uses
 * both to decide when to deactivate.
 */
#include "services/sound_object.hpp"

#include <utility>

#include "platform/audio/audio_player.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/race_profiler.hpp"

rt::AudioPlayer& SoundObject::Player() const {
    if (!player_) {
        player_ = GetObject().GetComponent<rt::AudioPlayer>();
        // Adds a player if the object has none, so callers can rely on the returned reference.
        if (!player_) player_ = &GetObject().AddComponent<rt::AudioPlayer>();
    }
    return *player_;
}

const rt::AudioClipRef& SoundObject::Clip() const { return Player().Clip(); }

void SoundObject::SetClip(rt::AudioClipRef clip) { Player().SetClip(std::move(clip)); }

rt::AudioGroup* SoundObject::Group() const { return Player().Group(); }

void SoundObject::SetGroup(rt::AudioGroup* group) { Player().SetGroup(group); }

float SoundObject::Volume() const { return Player().Volume(); }

void SoundObject::SetVolume(float volume) { Player().SetVolume(volume); }

bool SoundObject::IsPlaying() const { return Player().IsPlaying(); }

void SoundObject::Play(rt::AudioClipRef clip, rt::AudioGroup* group, bool isLoop) {
    rt::AudioPlayer& player = Player();
    player.SetClip(std::move(clip));
    player.SetGroup(group);
    player.SetLoop(isLoop);
    player.Play();
    // Written on each Play, so a looping use does not inherit the return of an earlier one-off.
    returnsWhenEnded_ = !isLoop;
    playedOnFrame_ = GetWorld().Time().FrameCount();
}

void SoundObject::Stop() { Player().Stop(); }

// A clip that could not be loaded never starts, and goes back on the next frame.
void SoundObject::Update() {
    const RaceProfileScope profile(RacePart::Sound);
    // A sound started on frame 100 is first checked on frame 101.
    if (!returnsWhenEnded_ || GetWorld().Time().FrameCount() <= playedOnFrame_) return;
    if (Player().IsPlaying()) return;
    // Cleared before the return, so one sound cannot hand the emitter back twice.
    returnsWhenEnded_ = false;
    Deactivate();
}
