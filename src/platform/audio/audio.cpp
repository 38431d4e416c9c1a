/*
 * Plays sounds through numbered channels, where a channel's number is its owner's place in
 * channelOwners_. Starting a player claims a channel if it has none, mixes its volume and hands
 * the clip to the backend. Stopping or reaching the end only marks the player idle, so it keeps
 * its channel for the next start. When no device opens, a silent backend takes over and the other
 * methods run unchanged.
 */
#include "platform/audio/audio.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/system/assets.hpp"
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/system/log.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

bool SilencedByEnvironment() {
    const char* value = std::getenv("TALLOMIR_AUDIO");
    return value && std::string_view(value) == "null";
}

// Null stands for silence, whether it was requested, set by the environment or forced by a device
// that did not open.
std::unique_ptr<AudioBackend> OpenBackend(AudioOutput output) {
    if (output == AudioOutput::Silent) return nullptr;
    if (SilencedByEnvironment()) {
        Log::Info("Sound is silent: TALLOMIR_AUDIO=null");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioBackend> device = OpenSoundDevice(error);
    if (!device) Log::Info(fmt::format("No sound device ({}); sound is silent", error));
    return device;
}

}  // namespace

Audio& Audio::Of(World& world) {
    if (auto* audio = world.GetSystem<Audio>()) return *audio;
    return world.AddSystem<Audio>(AudioOutput::Device);
}

// hasDevice_ is computed from backend_, so backend_ has to be declared before it in the class; it
// is settled before the silent backend fills the gap.
Audio::Audio(AudioOutput output) : backend_(OpenBackend(output)), hasDevice_(backend_ != nullptr) {
    if (!backend_) backend_ = CreateSilentAudio();
}

Audio::~Audio() = default;

AudioClipRef Audio::LoadClip(std::string_view assetPath) {
    std::string name(assetPath);
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    const std::optional<std::filesystem::path> file = Assets::PathOf(name);
    // These reasons cover the cases that never reach Load, which is handed the same string.
    std::string error = file ? "no such file" : "not a name inside the assets";
    std::error_code unreadable;
    AudioClipRef clip =
        file && std::filesystem::is_regular_file(*file, unreadable) ? backend_->Load(*file, name, error) : nullptr;
    if (!clip) {
        Log::Error(fmt::format("Could not load the sound {}: {}", name, error));
        clip = AudioClip::Missing(name);
    }
    // A failed load is stored too, so asking again for a missing sound returns the same clip
    // without a second error.
    clips_.emplace(std::move(name), clip);
    return clip;
}

AudioGroup& Audio::Group(std::string_view name) {
    for (const auto& group : groups_) {
        if (group->Name() == name) return *group;
    }
    // Each group has its own allocation, so references handed out earlier stay valid when the list
    // grows.
    return *groups_.emplace_back(std::make_unique<AudioGroup>(*this, std::string(name)));
}

void Audio::SetMuted(AudioBus bus, bool muted) {
    mutedBuses_[Index(bus)] = muted;
    ApplyVolumes();
}

void Audio::BeginFrame(World& world) {
    backend_->TakeEnded(world.Time().UnscaledDeltaTime(), endedChannels_);
    for (int channel : endedChannels_) {
        // The owner may be gone by the time its sound ends, which leaves nothing to mark.
        if (AudioPlayer* player = channelOwners_[static_cast<std::size_t>(channel)].Get()) MarkIdle(*player);
    }
}

void Audio::Start(AudioPlayer& player) {
    if (player.channel_ < 0) player.channel_ = TakeChannel(player);
    // With no channel to be had the request is dropped and playing_ is left as it was.
    if (player.channel_ < 0) return;
    player.playing_ = true;
    player.outputVolume_ = MixedVolume(player);
    backend_->Play(player.channel_, *player.clip_, player.loop_, player.outputVolume_);
}

void Audio::Stop(AudioPlayer& player) {
    backend_->Stop(player.channel_);
    MarkIdle(player);
}

void Audio::MarkIdle(AudioPlayer& player) {
    player.playing_ = false;
    player.outputVolume_ = 0;
}

void Audio::ApplyVolume(AudioPlayer& player) {
    player.outputVolume_ = MixedVolume(player);
    backend_->SetVolume(player.channel_, player.outputVolume_);
}

void Audio::ApplyVolumes() {
    for (const Ref<AudioPlayer>& owner : channelOwners_) {
        // Idle players are skipped, which keeps their outputVolume_ at 0; Start mixes the volume
        // afresh.
        if (AudioPlayer* player = owner.Get(); player && player->playing_) ApplyVolume(*player);
    }
}

float Audio::MixedVolume(const AudioPlayer& player) const {
    const AudioGroup* group = player.group_;
    // A player without a group follows the Effects bus at group volume 1. With volume 0.5 it mixes
    // to 0.5, and in an unmuted group at 0.4 to 0.2.
    if (mutedBuses_[Index(group ? group->Bus() : AudioBus::Effects)]) return 0;
    return player.volume_ * (group ? group->Volume() : 1.0f);
}

int Audio::TakeChannel(AudioPlayer& player) {
    // Channels whose owner no longer exists are reused before a new one is added, so the count
    // grows only while every owner is alive.
    auto free = std::find_if(channelOwners_.begin(), channelOwners_.end(), [](const auto& owner) { return !owner; });
    if (free != channelOwners_.end()) {
        *free = &player;
        return static_cast<int>(free - channelOwners_.begin());
    }
    if (static_cast<int>(channelOwners_.size()) >= AudioBackend::kMaxChannels) {
        // Logged once for this Audio, however many later sounds find the channels full.
        if (!warnedChannelsFull_) {
            Log::Warning(fmt::format("Over {} sounds at once: the rest stay silent", AudioBackend::kMaxChannels));
        }
        warnedChannelsFull_ = true;
        return -1;
    }
    channelOwners_.emplace_back(&player);
    // With three channels taken, the new owner makes four: four are reserved and the player gets
    // channel 3.
    backend_->ReserveChannels(static_cast<int>(channelOwners_.size()));
    return static_cast<int>(channelOwners_.size()) - 1;
}

}  // namespace rt
