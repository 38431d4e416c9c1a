/*
 * Describes the sound emitters to the object pool: a template that builds one, and a row that asks
 * for kPooledSoundObjects of them.
 */
#include "services/sound_pool_rows.hpp"

#include "platform/audio/audio_player.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "services/sound_object.hpp"

namespace {

rt::Template SoundObjectTemplate() {
    return {"SoundObject", [](rt::World& world) -> rt::Object& {
                rt::Object& root = world.CreateObject("SoundObject");
                // Added along with the emitter, so SoundObject::Player finds it instead of adding
                // one at the first sound.
                root.AddComponent<rt::AudioPlayer>();
                root.AddComponent<SoundObject>();
                return root;
            }};
}

}  // namespace

std::vector<Quorvane::ObjectPoolItem> SoundPoolRows() {
    return {Quorvane::ObjectPoolItem::Of<SoundObject>(SoundObjectTemplate(), kPooledSoundObjects, {}, true)};
}
