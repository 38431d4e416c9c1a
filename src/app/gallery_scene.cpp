#include "app/gallery_scene.hpp"

#include <utility>

#include "platform/core/object.hpp"
#include "platform/core/template.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "screens/gallery_physics_demo.hpp"
#include "screens/gallery_screen.hpp"
#include "screens/gallery_world.hpp"

bool OpenGallery(rt::World& world) {
    const rt::Template layout = rt::LoadLayout("ui/gallery.json");
    rt::Template row = rt::LoadLayout("ui/gallery_row.json");
    if (!layout || !row) return false;
    BuildGalleryWorld(world);
    BuildGalleryPhysicsDemo(world);
    world.Instantiate(layout).AddComponent<GalleryScreen>(std::move(row));
    return true;
}
