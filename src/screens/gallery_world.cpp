/*
 * Builds a fixed scene of sprites, labels and sparks around the world's origin, seen by one
 * orthographic camera. BuildGalleryWorld calls the local helpers in turn, and the sprites go
 * through AddGallerySprite, which hands back the renderer so that the caller can scale or turn its
 * object. What covers what is set by sorting layer names, since the sprites and texts here share z
 * = 0.
 */
#include "screens/gallery_world.hpp"

#include <fmt/format.h>

#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"
#include "platform/render/world_text.hpp"

namespace {

// Half the reference screen's 19.2 units of height, so one unit is 100 canvas
// units; raised so that the band below the panel is centred on the origin.
constexpr float kOrthographicSize = 9.6f;
// With a half-height of 9.6 the view spans y from 7 - 9.6 = -2.6 to 16.6. The band, 5.2 high about
// the origin, spans -2.6 to 2.6, so it sits exactly on the bottom edge. Change the height, the
// size or the band together.
constexpr rt::Vec3 kCameraPosition{0, 7.0f, -10};
constexpr rt::Vec2 kBandSize{10.8f, 5.2f};

void AddCamera(rt::World& world) {
    rt::Object& object = world.CreateObject("GalleryCamera");
    object.SetTag("MainCamera");
    object.SetPosition(kCameraPosition);
    rt::Camera& camera = object.AddComponent<rt::Camera>();
    camera.SetOrthographicSize(kOrthographicSize);
    camera.SetBackgroundColor({0.13f, 0.2f, 0.15f});
}

// The label goes on the Foreground layer, apart from the layers the sprites use.
rt::WorldText& AddWorldText(rt::World& world, std::string name, std::string text, rt::Vec2 at, float characterSize) {
    rt::Object& object = world.CreateObject(std::move(name));
    object.SetPosition({at, 0});
    rt::WorldText& label = object.AddComponent<rt::WorldText>();
    label.SetText(std::move(text));
    label.SetCharacterSize(characterSize);
    label.SetSortingLayerName("Foreground");
    return label;
}

// The sorting layers decide: the car is made first, yet drawn over the road.
void AddLayeredPair(rt::World& world) {
    AddGallerySprite(world, "LayeredCar", "car.svg", {-4.0f, 1.5f}, "Car");
    // Same centre as the car, but stretched, so the overlap shows which layer wins.
    AddGallerySprite(world, "RoadBlock", "road.svg", {-4.0f, 1.5f}, "Road").GetObject().SetLocalScale({2.2f, 0.9f, 1});
    AddWorldText(world, "LayersLabel", "car over road", {-4.0f, 0.75f}, 0.22f);
}

void AddTurnedCars(rt::World& world) {
    // A scale of -1 in x flips the picture left to right and keeps its size.
    AddGallerySprite(world, "MirroredCar", "car.svg", {-4.6f, -1.1f}, "Car").GetObject().SetLocalScale({-1, 1, 1});
    AddWorldText(world, "MirroredLabel", "mirrored", {-4.6f, -1.85f}, 0.22f);
    AddGallerySprite(world, "RotatedCar", "car.svg", {-3.4f, -1.1f}, "Car").GetObject().SetRotation(-35);
    AddWorldText(world, "RotatedLabel", "rotated", {-3.4f, -1.85f}, 0.22f);
}

void AddSparks(rt::World& world) {
    rt::Object& object = world.CreateObject("Sparks");
    object.SetPosition({3.9f, -2.0f, 0});
    rt::ParticleEmitter& sparks = object.AddComponent<rt::ParticleEmitter>();
    sparks.SetSprite(rt::LoadSprite("sprites/gallery/spark.svg"));
    sparks.SetSortingLayerName("Effects");
    // Sparks already in flight are kept in world space, not tied to the emitter's object.
    sparks.SetSimulationSpace(rt::SimulationSpace::World);
    sparks.SetRateOverTime(40);
    sparks.SetStartLifetime(1.4f);
    sparks.SetStartSpeed({1.2f, 2.4f});
    sparks.SetStartSize({0.08f, 0.2f});
    sparks.SetStartColor({1, 0.75f, 0.2f, 1});
    // Alpha runs from 1 at birth to 0 at the end, so a spark fades out instead of vanishing at
    // full strength.
    sparks.SetEndColor(rt::Color{1, 0.25f, 0.1f, 0});
    sparks.SetGravity({0, -1.5f});
    sparks.SetSpread(50);
    sparks.SetShapeRadius(0.1f);
}

}  // namespace

// Takes a bare file name: "car.svg" loads sprites/gallery/car.svg. The object starts at z = 0, and
// the reference returned is to the renderer, so reach the object through GetObject().
rt::SpriteRenderer& AddGallerySprite(rt::World& world, std::string name, std::string_view file, rt::Vec2 at,
                                     std::string_view sortingLayer) {
    rt::Object& object = world.CreateObject(std::move(name));
    object.SetPosition({at, 0});
    rt::SpriteRenderer& renderer = object.AddComponent<rt::SpriteRenderer>();
    renderer.SetSprite(rt::LoadSprite(fmt::format("sprites/gallery/{}", file)));
    renderer.SetSortingLayerName(sortingLayer);
    return renderer;
}

// Nothing here looks for objects made earlier, so a second call on the same world would add the
// whole set again, with a second object tagged MainCamera. Call it once per world.
void BuildGalleryWorld(rt::World& world) {
    AddCamera(world);
    // grass.svg is one unit square.
    AddGallerySprite(world, "Grass", "grass.svg", {}, "Background")
        .GetObject()
        .SetLocalScale({kBandSize.x, kBandSize.y, 1});
    AddLayeredPair(world);
    AddTurnedCars(world);
    AddWorldText(world, "WorldText", "World text · 赛车", {3.9f, 2.0f}, 0.32f);
    AddSparks(world);
}
