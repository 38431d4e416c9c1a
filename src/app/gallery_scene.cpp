/*
 * Loads the gallery's layouts, then builds its renderers, physics demo, widget canvas and sound
 * page into the world, and links a canvas button to the sound page.
 */
#include "app/gallery_scene.hpp"

#include <utility>

#include "app/race_scene_parts.hpp"
#include "platform/core/object.hpp"
#include "platform/core/template.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "screens/gallery_physics_demo.hpp"
#include "screens/gallery_screen.hpp"
#include "screens/gallery_sound_page.hpp"
#include "screens/gallery_world.hpp"

bool OpenGallery(rt::World& world) {
    // All four layouts are loaded and checked before the world is touched, so a false return
    // leaves it as it was. The row and the sound button are not const because they are moved into
    // the components that take them.
    const rt::Template layout = rt::LoadLayout("ui/gallery.json");
    rt::Template row = rt::LoadLayout("ui/gallery_row.json");
    const rt::Template soundsLayout = rt::LoadLayout("ui/gallery_sounds.json");
    rt::Template soundButton = rt::LoadLayout("ui/gallery_sound_button.json");
    if (!layout || !row || !soundsLayout || !soundButton) return false;
    scene_parts::EnsureSoundManager(world);
    BuildGalleryWorld(world);
    BuildGalleryPhysicsDemo(world);
    rt::Object& gallery = world.Instantiate(layout);
    gallery.AddComponent<GalleryScreen>(std::move(row));
    auto& sounds = world.Instantiate(soundsLayout).AddComponent<GallerySoundPage>(std::move(soundButton));
    // A layout without this button, or with an object there that has no Button, still opens; the
    // sound page then has no opener.
    if (rt::Object* opener = gallery.Find("Panel/SoundsButton")) {
        if (auto* button = opener->GetComponent<rt::Button>()) button->onClick.Add(sounds, [&sounds] { sounds.Show(); });
    }
    return true;
}
