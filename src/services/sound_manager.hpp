#pragma once
// The game's only door to sound. Every call is static and may come from
// anywhere; with no manager in the scene it does nothing. The manager loads
// the clips of the sound list (AudioTypes) as it wakes, each on an output
// group of its name, the music on the music bus and the rest on the effects
// bus, and plays them on emitters borrowed from the object pool (SoundObject,
// see SoundPoolRows).
//
// Two switches in the settings store, read on every call, so a change takes
// effect for the next sound: "SoundSettingKey" (1 effects on, 0 off) and
// "MusicSettingKey" (the same for the music). Only a stored 0 switches off; a
// missing key, or one that holds anything but 0 or 1, reads as on. Switching
// effects off silences what starts from then on; what plays already plays on.
//
// Sounds played once go back to the pool when they end. The held sounds loop
// until they are stopped: the motor during a race, the music, and the two
// that fade in and out, the tyre screech while the player's car drifts and
// the rope's lightning while it holds a pin. Starting a fading sound that is
// still held cancels its fade-out and fades it back in; stopping one cancels
// its fade-in, fades it out and returns it. Stopping always works, with
// effects switched off too, so no loop outlives the race that started it.
//
// The music plays from PlayMusic on, at volume 0.1, or 0 while the music is
// switched off or paused (a race pauses it).

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/scene_singleton.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/easing.hpp"
#include "platform/core/ref.hpp"
#include "platform/system/random.hpp"
#include "services/audio_types.hpp"

namespace rt {
class AudioGroup;
}  // namespace rt

class SoundObject;

class SoundManager : public Quorvane::SceneSingleton<SoundManager> {
public:
    static constexpr std::string_view kSoundSettingKey = "SoundSettingKey";
    static constexpr std::string_view kMusicSettingKey = "MusicSettingKey";
    static constexpr std::string_view kTireScreechingGroupName = "TireScreeching";
    static constexpr float kMusicVolume = 0.1f;
    /// The tweens of a fading sound's volume, on its emitter.
    static constexpr std::string_view kFadeInTweenName = "ModularSoundOn";
    static constexpr std::string_view kFadeOutTweenName = "ModularSoundOff";
    static constexpr rt::Ease kFadeEase = rt::Ease::EaseOutSine;

    /// By sound number; loaded as the manager wakes (a file that cannot be
    /// read gives a clip that never plays, logged once).
    std::array<rt::AudioClipRef, kAudioTypeCount> clips;
    std::array<rt::AudioGroup*, kAudioTypeCount> groups{};
    /// One is picked at random for each screech.
    std::vector<rt::AudioClipRef> tireScreechingClips;
    rt::AudioGroup* tireScreechingGroup = nullptr;

    /// The fading sounds while held.
    rt::Ref<SoundObject> tireScreeching;
    rt::Ref<SoundObject> lightningShock;
    /// The motor's loop while held, and the music.
    static inline rt::Ref<SoundObject> carRunObject;
    static inline rt::Ref<SoundObject> musicObject;

    // The switches.
    static bool IsSoundDisabled();
    static void SetSoundDisabled(bool disabled);
    static bool IsMusicDisabled();
    /// Heard at once on the music playing.
    static void SetMusicDisabled(bool disabled);

    /// Plays the sound once, at full volume; a number outside the list is logged.
    static void PlaySound(AudioTypes sound);

    // The fading sounds, faded over `seconds`.
    static void PlayTireScreech(float seconds);
    static void StopTireScreech(float seconds);
    static void PlayLightningShock(float seconds);
    static void StopLightningShock(float seconds);

    /// The motor's loop, from the start of a race to its end.
    static void PlayRunCarSound();
    static void StopRunCarSound();

    /// Starts the music (once; later calls only set its volume).
    static void PlayMusic();
    /// The music's volume as its switch says.
    static void RefreshMusic();
    static void PauseMusic();
    static void ResumeMusic();

    void Awake() override;

private:
    using HeldSound = rt::Ref<SoundObject> SoundManager::*;

    void LoadCatalogue();
    SoundObject* TakeSoundObject();
    const rt::AudioClipRef& PickTireScreechClip();
    enum class Fade { In, Out };

    void FadeIn(HeldSound held, const rt::AudioClipRef& clip, rt::AudioGroup* group, float seconds);
    void FadeOut(HeldSound held, float seconds);
    static void FadeVolume(SoundObject& sound, Fade fade, float seconds, std::function<void()> onComplete = {});
    /// The emitter while it is still out of the pool.
    static SoundObject* Held(const rt::Ref<SoundObject>& held);
    /// Stops the held emitter, returns it to the pool and forgets it.
    static void Recycle(rt::Ref<SoundObject>& held);
    static void SetMusicVolume(float volume);

    // The screech's own draws, so that sounds never move the race's random source.
    rt::Random screechPick_;
};
