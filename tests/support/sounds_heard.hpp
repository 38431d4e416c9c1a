#pragma once
// Which sounds a world's SoundManager starts, in the order they start: a
// world system that looks over the pool's sound emitters once a frame (after
// the frame's hooks and routines) and writes down each clip it finds
// newly playing, by its file ("sounds/tick.wav"), with the game time. An
// emitter counts as starting when it plays a clip it was not playing at the
// last look, so two plays of one clip on one emitter in a frame count once.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object_pooler.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/world.hpp"
#include "services/audio_types.hpp"
#include "services/sound_object.hpp"

namespace rt::testing {

class SoundsHeard : public WorldSystem {
public:
    struct Start {
        std::string file;
        double time;  // game seconds
    };

    /// The world's listener, added on first use.
    static SoundsHeard& Of(World& world) {
        if (auto* heard = world.GetSystem<SoundsHeard>()) return *heard;
        return world.AddSystem<SoundsHeard>();
    }

    std::vector<Start> starts;

    /// The files started so far, in order.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const Start& start : starts) files.push_back(start.file);
        return files;
    }
    int Count(std::string_view file) const {
        return static_cast<int>(std::ranges::count(starts, file, &Start::file));
    }
    int Count(AudioTypes sound) const { return Count(AudioTypeFile(sound)); }
    /// Whether an emitter plays the file now (at the last look).
    bool Playing(std::string_view file) const {
        return std::ranges::any_of(last_, [file](const Seen& seen) { return seen.file == file; });
    }
    bool Playing(AudioTypes sound) const { return Playing(AudioTypeFile(sound)); }
    void Clear() { starts.clear(); }

    void Animate(World& world) override {
        std::vector<Seen> now;
        for (SoundObject* emitter : Emitters()) {
            if (!emitter->IsPlaying() || !emitter->Clip()) continue;
            Seen seen{emitter->GetHandle(), emitter->Clip()->Name()};
            if (!std::ranges::any_of(last_, [&seen](const Seen& before) { return before == seen; })) {
                starts.push_back({seen.file, world.Time().TimeSinceStart()});
            }
            now.push_back(std::move(seen));
        }
        last_ = std::move(now);
    }

private:
    struct Seen {
        Handle emitter;
        std::string file;
        bool operator==(const Seen&) const = default;
    };

    static std::vector<SoundObject*> Emitters() {
        std::vector<SoundObject*> emitters;
        const Quorvane::ObjectPooler* pooler = Quorvane::ObjectPooler::Instance();
        if (!pooler) return emitters;
        const auto kind = pooler->PoolDictionary.find(SoundObject::PoolKind());
        if (kind == pooler->PoolDictionary.end()) return emitters;
        for (const auto& copy : kind->second) {
            if (auto* emitter = copy ? copy->GetObject().GetComponent<SoundObject>() : nullptr) {
                emitters.push_back(emitter);
            }
        }
        return emitters;
    }

    std::vector<Seen> last_;
};

}  // namespace rt::testing
