/*
 * Lays out the physics demo from the constants below and returns the car's driver. The pin and
 * rope are made first because the driver is constructed with both. Gate and wall need no link to
 * the car: they meet it through their colliders alone. The hinge and the rope both start switched
 * off, and the driver turns them on for the swing.
 */
#include "screens/gallery_physics_demo.hpp"

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/core/object.hpp"
#include "platform/render/graphics.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"
#include "platform/render/world_text.hpp"
#include "screens/gallery_car_driver.hpp"
#include "screens/gallery_gate.hpp"
#include "screens/gallery_world.hpp"

namespace {

// The lane runs up the left of the pin and back down its right, one swing radius out.
constexpr rt::Vec2 kPin{0, 0.6f};
// Sets the x of car, gate and wall together: the car climbs at -1.4 and comes back down at 1.4.
// The driver measures its own radius from the pin, so it needs no matching value.
constexpr float kSwingRadius = 1.4f;
constexpr rt::Vec2 kCarStart{kPin.x - kSwingRadius, -2.2f};
constexpr rt::Vec2 kCarSize{0.5f, 0.9f};  // car.svg's pixels at 100 a unit
constexpr float kRearTyreX = 0.2f, kRearTyreY = -0.26f;  // car.svg's rear wheels
// The gate's lower edge is at -1.3 and the car's nose starts at -2.2 + 0.45 = -1.75, so the car
// starts clear of the gate and enters it once a lap.
constexpr rt::Vec2 kGate{kPin.x - kSwingRadius, -1.2f};
constexpr rt::Vec2 kGateSize{1.2f, 0.2f};
// The wall's top edge is at -2.05 + 0.15 = -1.9, so the car, half of 0.9 long, stops with its
// centre near -1.45.
constexpr rt::Vec2 kWall{kPin.x + kSwingRadius, -2.05f};
constexpr rt::Vec2 kWallSize{1.6f, 0.3f};

rt::HingeJoint2D& AddPin(rt::World& world) {
    rt::SpriteRenderer& pin = AddGallerySprite(world, "GalleryPin", "pin.svg", kPin, "Car");
    // Pin and car share the Car layer, so this order, not the layer, puts one over the other.
    pin.SetSortingOrder(1);
    // Ready on the pin, held off until the car hooks it.
    rt::HingeJoint2D& hinge = pin.GetObject().AddComponent<rt::HingeJoint2D>();
    hinge.SetEnabled(false);
    return hinge;
}

rt::Object& AddRope(rt::World& world) {
    rt::Object& rope = AddGallerySprite(world, "GalleryRope", "rope.svg", kPin, "Road").GetObject();
    rope.SetActive(false);
    return rope;
}

void AddGate(rt::World& world) {
    rt::Object& counter = world.CreateObject("GalleryGateCount");
    // The text ends 0.15 to the left of the gate, at x = -1.4 - 0.6 - 0.15 = -2.15. Being anchored
    // on its right, it grows away from the gate as the number gets longer.
    counter.SetPosition({kGate.x - kGateSize.x / 2 - 0.15f, kGate.y, 0});
    rt::WorldText& text = counter.AddComponent<rt::WorldText>();
    text.SetCharacterSize(0.22f);
    text.SetAnchor(rt::TextAnchor::MiddleRight);
    text.SetSortingLayerName("Foreground");

    rt::Object& gate = AddGallerySprite(world, "GalleryGate", "gate.svg", kGate, "Road").GetObject();
    // As a trigger it notices the car without stopping it; a solid collider here would block the
    // lane.
    gate.AddComponent<rt::BoxCollider2D>(kGateSize).SetIsTrigger(true);
    gate.AddComponent<GalleryGate>(text);
}

void AddWall(rt::World& world) {
    AddGallerySprite(world, "GalleryWall", "wall.svg", kWall, "Road").GetObject().AddComponent<rt::BoxCollider2D>(kWallSize);
}

// A plain-coloured skid under the car, and over it the block tread its rear tyres leave, tiled along the lane.
void AddSkidMarks(rt::World& world, rt::Object& car) {
    rt::TrailRenderer& skid = car.AddComponent<rt::TrailRenderer>();
    skid.SetSortingLayerName("Road");
    skid.SetLifetime(1.0f);
    skid.SetStartWidth(0.36f);
    skid.SetEndWidth(0.1f);
    skid.SetStartColor({0.1f, 0.1f, 0.1f, 0.55f});
    skid.SetEndColor({0.1f, 0.1f, 0.1f, 0});
    for (const float x : {-kRearTyreX, kRearTyreX}) {
        // Parented to the car, so each tyre follows its position and rotation and lays its own
        // track, 0.2 to either side of the middle.
        rt::Object& tyre = world.CreateObject("GalleryTyre", &car);
        tyre.SetLocalPosition({x, kRearTyreY, 0});
        rt::TrailRenderer& tread = tyre.AddComponent<rt::TrailRenderer>();
        tread.SetSortingLayerName("Road");
        tread.SetSortingOrder(1);
        // Tread outlasts the skid: at 3 units a second, 1.6 s leaves about 4.8 units of track
        // against 3 for the skid's 1 s.
        tread.SetLifetime(1.6f);
        tread.SetMinVertexDistance(0.08f);
        tread.SetStartWidth(0.1f);
        tread.SetEndWidth(0.1f);
        tread.SetStartColor({0.05f, 0.05f, 0.06f, 0.8f});
        tread.SetEndColor({0.05f, 0.05f, 0.06f, 0});
        tread.SetTexture(rt::LoadSprite("sprites/trail/block_tread.svg"));
        tread.SetTextureMode(rt::TrailTextureMode::Tile);
        tread.SetTileLength(0.2f);
    }
}

GalleryCarDriver& AddCar(rt::World& world, rt::HingeJoint2D& pin, rt::Object& rope) {
    rt::Object& car = AddGallerySprite(world, "GalleryCar", "car.svg", kCarStart, "Car").GetObject();
    // The body goes on before the driver, whose Awake fetches it.
    car.AddComponent<rt::Rigidbody2D>();
    car.AddComponent<rt::BoxCollider2D>(kCarSize);
    AddSkidMarks(world, car);
    return car.AddComponent<GalleryCarDriver>(pin, rope);
}

}  // namespace

GalleryCarDriver& BuildGalleryPhysicsDemo(rt::World& world) {
    rt::HingeJoint2D& pin = AddPin(world);
    rt::Object& rope = AddRope(world);
    AddGate(world);
    AddWall(world);
    return AddCar(world, pin, rope);
}
