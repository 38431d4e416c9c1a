#pragma once
// The gallery (tallomir --gallery): the widget canvas (ui/gallery.json) over
// the world renderers and the physics demo, and the sound page it opens
// (ui/gallery_sounds.json), put together in one world with its sound.

namespace rt {
class World;
}  // namespace rt

/// Builds the whole gallery into the world: false when its layouts could not be loaded (logged).
bool OpenGallery(rt::World& world);
