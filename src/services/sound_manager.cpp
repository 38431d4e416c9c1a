/*
 * Turns static sound requests into clips playing on emitters borrowed from the object pool. A
 * start checks its switch, finds the manager, takes an emitter and plays the clip and group stored
 * under the sound's number. One-off sounds are then left to themselves, while looping ones are
 * remembered in a reference that has to pass Held before each use and is cleared by Recycle. Fades
 * run as tweens on the emitter, and the end of a fade-out is what recycles it. The motor and music
 * references are static, so they do not belong to one manager.
 */
#include "services/sound_manager.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "foundation/object_pooler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_group.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "race/race_profiler.hpp"
#include "services/sound_object.hpp"

namespace {

constexpr int kSwitchedOn = 1;
constexpr int kSwitchedOff = 0;

// Only a stored 0 switches off: a missing key, another type or another number reads as on.
bool IsSwitchedOff(std::string_view key) {
    // Without a settings store nothing counts as switched off, so both effects and music are on.
    const rt::SettingsStore* settings = rt::SettingsStore::Current();
    return settings && settings->GetInt(key, kSwitchedOn) == kSwitchedOff;
}

void StoreSwitch(std::string_view key, bool off) {
    if (rt::SettingsStore* settings = rt::SettingsStore::Current()) {
        settings->SetInt(key, off ? kSwitchedOff : kSwitchedOn);
    }
}

// Does no range check: a number that comes from a caller must be tested before it is used as an
// index.
std::size_t Index(AudioTypes sound) { return static_cast<std::size_t>(sound); }

}  // namespace

// ---- waking --------------------------------------------------------------------

void SoundManager::Awake() {
    // The base class goes first, because the test below relies on the instance it has settled.
    SceneSingleton::Awake();
    if (Instance() != this) return;  // a second manager, gone already
    LoadCatalogue();
}

void SoundManager::LoadCatalogue() {
    rt::Audio& audio = rt::Audio::Of(GetWorld());
    for (int number = 0; number < kAudioTypeCount; ++number) {
        const auto sound = static_cast<AudioTypes>(number);
        // Clip and group of a sound share one index, which is what lets the play calls look both
        // up by the same number.
        clips[Index(sound)] = audio.LoadClip(AudioTypeFile(sound));
        rt::AudioGroup& group = audio.Group(AudioTypeName(sound));
        if (sound == AudioTypes::BGMusic) group.SetBus(rt::AudioBus::Music);
        groups[Index(sound)] = &group;
    }
    tireScreechingClips = {audio.LoadClip(kTireScreechFile)};
    tireScreechingGroup = &audio.Group(kTireScreechingGroupName);
}

// ---- the switches --------------------------------------------------------------

bool SoundManager::IsSoundDisabled() { return IsSwitchedOff(kSoundSettingKey); }

void SoundManager::SetSoundDisabled(bool disabled) { StoreSwitch(kSoundSettingKey, disabled); }

bool SoundManager::IsMusicDisabled() { return IsSwitchedOff(kMusicSettingKey); }

void SoundManager::SetMusicDisabled(bool disabled) {
    StoreSwitch(kMusicSettingKey, disabled);
    RefreshMusic();
}

// ---- emitters ------------------------------------------------------------------

SoundObject* SoundManager::TakeSoundObject() {
    Quorvane::ObjectPooler* pooler = Quorvane::ObjectPooler::Instance();
    if (!pooler) {
        rt::Log::Error("SoundManager: no object pool to take sound emitters from");
        return nullptr;
    }
    // Can come back null, so each caller tests the result before using it.
    SoundObject* sound = pooler->GetPooledObject<SoundObject>();
    if (sound) sound->GetObject().SetPosition(GetObject().Position());
    return sound;
}

SoundObject* SoundManager::Held(const rt::Ref<SoundObject>& held) {
    SoundObject* sound = held.Get();
    // A live reference is not enough: an emitter back in the pool still exists, and only IsInUse
    // tells that it is no longer lent out.
    return sound && sound->IsInUse() ? sound : nullptr;
}

void SoundManager::Recycle(rt::Ref<SoundObject>& held) {
    if (SoundObject* sound = Held(held)) {
        sound->Stop();
        sound->Deactivate();
    }
    // Cleared in every case. Once pooled, the emitter may be lent to another sound; an old
    // reference would then pass Held, and the next stop would cut off that other sound.
    held.Reset();
}

// ---- sounds played once --------------------------------------------------------

void SoundManager::PlaySound(AudioTypes sound) {
    const RaceProfileScope profile(RacePart::Sound);
    if (IsSoundDisabled()) return;
    SoundManager* manager = Instance();
    if (!manager) return;
    // Must come before Index is used below, since a number outside the list would read past the
    // end of both arrays.
    if (!AudioTypeOf(static_cast<int>(sound))) {
        rt::Log::Error(fmt::format("SoundManager: no sound number {} in the list", static_cast<int>(sound)));
        return;
    }
    if (SoundObject* emitter = manager->TakeSoundObject()) {
        // Play leaves the volume alone, and a pooled emitter may come back from a fade or from the
        // music with a low one, so it is set for each use.
        emitter->SetVolume(1);
        emitter->Play(manager->clips[Index(sound)], manager->groups[Index(sound)], false);
    }
}

// ---- the fading sounds ---------------------------------------------------------

void SoundManager::PlayTireScreech(float seconds) {
    const RaceProfileScope profile(RacePart::Sound);
    if (IsSoundDisabled()) return;
    if (SoundManager* manager = Instance()) {
        // The pointer to member tells the shared fade code which reference to work on, so the
        // screech and the lightning differ only in reference, clip and group.
        manager->FadeIn(&SoundManager::tireScreeching, manager->PickTireScreechClip(), manager->tireScreechingGroup,
                        seconds);
    }
}

void SoundManager::StopTireScreech(float seconds) {
    const RaceProfileScope profile(RacePart::Sound);
    if (SoundManager* manager = Instance()) manager->FadeOut(&SoundManager::tireScreeching, seconds);
}

void SoundManager::PlayLightningShock(float seconds) {
    const RaceProfileScope profile(RacePart::Sound);
    if (IsSoundDisabled()) return;
    if (SoundManager* manager = Instance()) {
        const std::size_t lightning = Index(AudioTypes::LightningShock);
        manager->FadeIn(&SoundManager::lightningShock, manager->clips[lightning], manager->groups[lightning], seconds);
    }
}

void SoundManager::StopLightningShock(float seconds) {
    const RaceProfileScope profile(RacePart::Sound);
    if (SoundManager* manager = Instance()) manager->FadeOut(&SoundManager::lightningShock, seconds);
}

const rt::AudioClipRef& SoundManager::PickTireScreechClip() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const rt::AudioClipRef kNone;
    if (tireScreechingClips.empty()) return kNone;
    return tireScreechingClips[static_cast<std::size_t>(
        screechPick_.Range(0, static_cast<int>(tireScreechingClips.size())))];
}

// A fresh emitter starts silent and loops while held, so a drift longer than
// the clip is heard to its end; a held one fades back in from where its
// fade-out had got to.
void SoundManager::FadeIn(HeldSound held, const rt::AudioClipRef& clip, rt::AudioGroup* group, float seconds) {
    SoundObject* sound = Held(this->*held);
    // For a sound still held, the clip and group passed in are ignored: a screech restarted during
    // its fade-out goes on with the clip it has.
    if (!sound) {
        sound = TakeSoundObject();
        if (!sound) return;
        this->*held = sound;
        // Silenced before Play, so that the loop is not heard at the emitter's previous volume
        // before the first fade step.
        sound->SetVolume(0);
        sound->Play(clip, group, true);
    }
    FadeVolume(*sound, Fade::In, seconds);
}

// The emitter returns once silent; a start before then takes it back.
void SoundManager::FadeOut(HeldSound held, float seconds) {
    SoundObject* sound = Held(this->*held);
    if (!sound) return;
    // The tween may end after the manager is gone, so it carries a checked reference to it and the
    // pointer to member, and looks up the held emitter only when the fade completes.
    FadeVolume(*sound, Fade::Out, seconds, [manager = rt::Ref<SoundManager>(this), held] {
        if (SoundManager* owner = manager.Get()) Recycle(owner->*held);
    });
}

// Either way stops a fade the other way first, and goes from the volume it
// finds, a step a frame through VolumeControl.
void SoundManager::FadeVolume(SoundObject& sound, Fade fade, float seconds, std::function<void()> onComplete) {
    const bool in = fade == Fade::In;
    rt::Tweens& tweens = rt::Tweens::Of(sound.GetWorld());
    rt::Object& object = sound.GetObject();
    tweens.Stop(object, in ? kFadeOutTweenName : kFadeInTweenName);
    // Starts from the present volume to avoid a jump: a fade-out interrupted at 0.4 becomes a
    // fade-in from 0.4 to 1, which still takes the full `seconds`.
    tweens.ValueTo(
        object, sound.Volume(), in ? 1.0f : 0.0f, seconds,
        [emitter = rt::Ref<SoundObject>(&sound)](float volume) {
            // Checked on each step, since the emitter can be destroyed while the tween is running.
            if (SoundObject* playing = emitter.Get()) playing->VolumeControl(volume);
        },
        {.name = std::string(in ? kFadeInTweenName : kFadeOutTweenName),
         .ease = kFadeEase,
         .onComplete = std::move(onComplete)});
}

// ---- the motor -----------------------------------------------------------------

// A start while the loop is held keeps the one loop going.
void SoundManager::PlayRunCarSound() {
    const RaceProfileScope profile(RacePart::Sound);
    if (IsSoundDisabled()) return;
    SoundManager* manager = Instance();
    if (!manager) return;
    SoundObject* motor = Held(carRunObject);
    if (motor && motor->IsPlaying()) return;
    // A motor that is held but no longer playing is started again on the same emitter; a new one
    // is taken only when none is held.
    if (!motor) motor = manager->TakeSoundObject();
    if (!motor) return;
    carRunObject = motor;
    motor->SetVolume(1);
    const std::size_t car = Index(AudioTypes::AT_CAR01);
    motor->Play(manager->clips[car], manager->groups[car], true);
}

void SoundManager::StopRunCarSound() {
    const RaceProfileScope profile(RacePart::Sound);
    // Needs no manager, because the reference and Recycle are both static; the loop can be stopped
    // even after the manager has gone.
    Recycle(carRunObject);
}

// ---- the music -----------------------------------------------------------------

void SoundManager::PlayMusic() {
    SoundManager* manager = Instance();
    if (!manager) return;
    // The loop is started even while the music is switched off and then runs at volume 0, so
    // switching it on later only takes a change of volume.
    if (!Held(musicObject)) {
        SoundObject* music = manager->TakeSoundObject();
        if (!music) return;
        musicObject = music;
        const std::size_t bgm = Index(AudioTypes::BGMusic);
        music->Play(manager->clips[bgm], manager->groups[bgm], true);
    }
    // A fresh emitter still has the volume of its last use; this replaces it within the same call.
    RefreshMusic();
}

void SoundManager::RefreshMusic() { SetMusicVolume(IsMusicDisabled() ? 0 : kMusicVolume); }

// A pause is nothing but volume 0 and is not recorded anywhere: the loop runs on silently, and
// RefreshMusic ends the pause as ResumeMusic does when the switch is on.
void SoundManager::PauseMusic() { SetMusicVolume(0); }

void SoundManager::ResumeMusic() {
    if (!IsMusicDisabled()) SetMusicVolume(kMusicVolume);
}

void SoundManager::SetMusicVolume(float volume) {
    // With no music held the volume is not kept for later; PlayMusic sets it from the switch when
    // it starts.
    if (SoundObject* music = Held(musicObject)) music->SetVolume(volume);
}
