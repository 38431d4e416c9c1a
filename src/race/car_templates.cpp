/*
 * Makes one template per car family: a name and a function that assembles a whole car in a given
 * world. MakeCarTemplates goes through the table of family looks, and CarTemplate ties a row to
 * BuildCar, which runs only when the template is used. BuildCar hangs pictures, smoke, rope and
 * labels under one root and stores pointers to them in the Car component, whose driving and
 * drawing code works through them. Decorations and labels start hidden and the body has no picture
 * until the car is given its skin.
 */
#include "race/car_templates.hpp"

#include <memory>
#include <string>

#include "platform/physics/box_collider2d.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"
#include "platform/render/world_text.hpp"
#include "race/car.hpp"
#include "race/rainbow_tint.hpp"
#include "race/rope_lightning.hpp"

namespace {

constexpr int kBodyDecorations = 4;   // the car table's `body` runs 1 to 4
// Also the size of the streak colour table, so a new trail decoration needs a colour there.
constexpr int kTrailDecorations = 3;  // and `trail` 1 to 3

// Car-sized: three abreast fit the road with room at the walls.
constexpr rt::Vec2 kColliderSize{0.5f, 0.9f};
constexpr float kLinearDrag = 0.05f;
// A car's nose points along its own +y, so the negative y values put the wheels and the rear
// behind its middle.
constexpr rt::Vec3 kLeftWheel{-0.2f, -0.32f, 0};
constexpr rt::Vec3 kRightWheel{0.2f, -0.32f, 0};
constexpr rt::Vec3 kRear{0, -0.45f, 0};

// Drawing order on the car's sorting layer, bottom to top.
enum SortingOrder { kShadowOrder = -3, kStreakOrder = -2, kRopeOrder = -1, kBodyOrder = 0, kDecalOrder = 1, kSmokeOrder = 2,
                    kBurningSmokeOrder = 3, kFireOrder = 4 };
// Markers stay readable over every road level.
constexpr const char* kLabelLayer = "Effects";

// What sets one family apart from another; whatever is not in here is built the same for every
// car.
struct FamilyLook {
    CarTypes type;
    const char* name;
    rt::Color smoke;
    bool lightningRope;
    bool rainbow;
};

// Rows must stand in the order of CarTypes, because CarTemplate uses the type's value as the
// index. The name becomes both the template's name, by which the pool finds a car, and the name of
// the root object.
constexpr FamilyLook kFamilies[] = {
    {CarTypes::NormalCar, "NormalCar", {0.92f, 0.92f, 0.9f, 0.55f}, false, false},
    {CarTypes::LightningCar, "LightningCar", {0.8f, 0.9f, 1, 0.55f}, true, false},
    {CarTypes::PinkCar, "PinkCar", {1, 0.72f, 0.86f, 0.55f}, false, false},
    {CarTypes::RetroCar, "RetroCar", {0.5f, 0.46f, 0.42f, 0.6f}, false, false},
    {CarTypes::RainbowCar, "RainbowCar", {1, 1, 1, 0.5f}, false, true},
    {CarTypes::NeonCar, "NeonCar", {0.55f, 1, 0.95f, 0.5f}, false, false},
};

// The streaks behind the car of each skin's trail decoration.
constexpr rt::Color kStreakColors[kTrailDecorations] = {
    {0.35f, 0.85f, 1, 0.7f}, {1, 0.35f, 0.8f, 0.7f}, {1, 0.8f, 0.25f, 0.7f}};

rt::SpriteRef CarSprite(const std::string& name) { return rt::LoadSprite("sprites/car/" + name + ".svg"); }

// The rope grows from the car, so its pictures hang from their bottom edge.
rt::SpriteRef RopeSprite() {
    // The pivot is changed on a copy, so the sprite that was loaded keeps its own pivot for anyone
    // else who holds it.
    auto sprite = std::make_shared<rt::Sprite>(*CarSprite("rope"));
    sprite->pivot = {0.5f, 0};
    return sprite;
}

// The object is created under its parent first, so `at` is an offset from the parent and not a
// place in the world.
rt::Object& Child(rt::World& world, rt::Object& parent, const char* name, rt::Vec3 at = {}) {
    rt::Object& child = world.CreateObject(name, &parent);
    child.SetLocalPosition(at);
    return child;
}

// A null sprite is accepted for a picture that is filled in later, as the car's body is. The layer
// is only the starting one: the car moves its pictures to another as the road level changes.
rt::SpriteRenderer& Picture(rt::Object& object, rt::SpriteRef sprite, int order, const char* layer = "Car") {
    auto& picture = object.AddComponent<rt::SpriteRenderer>();
    picture.SetSprite(std::move(sprite));
    picture.SetSortingLayerName(layer);
    picture.SetSortingOrder(order);
    return picture;
}

// Particles live in world space, so puffs stay where they were given off while the car drives on.
// The full 360 degree spread sends them out in all directions.
rt::ParticleEmitter& Emitter(rt::Object& object, const char* sprite, int order) {
    auto& emitter = object.AddComponent<rt::ParticleEmitter>();
    emitter.SetSprite(CarSprite(sprite));
    emitter.SetSortingLayerName("Car");
    emitter.SetSortingOrder(order);
    emitter.SetSimulationSpace(rt::SimulationSpace::World);
    emitter.SetSpread(360);
    return emitter;
}

// The end colour is the start colour at zero alpha, so puffs fade without changing hue. With a
// life of 0.9 s, the cap of 24 is reached at about 27 puffs a second; a higher rate would not look
// any denser.
void AddTyreSmoke(rt::ParticleEmitter& smoke, rt::Color color) {
    smoke.SetMaxParticles(24);
    smoke.SetRateOverTime(0);  // the car turns it up while it swings
    smoke.SetStartLifetime(0.9f);
    smoke.SetStartSpeed({0.2f, 0.6f});
    smoke.SetStartSize({0.3f, 0.55f});
    smoke.SetStartColor(color);
    smoke.SetEndColor(rt::Color{color.r, color.g, color.b, 0});
    smoke.SetShapeRadius(0.15f);
}

// Both emitters wait to be started, since a car is not burning when it is built. The caps leave
// room for the rates: smoke has about 14 × 1.6 = 22 puffs alive out of 40, fire about 30 × 0.45 =
// 14 out of 30. Raise a rate or a lifetime and the cap may need to follow.
void AddWreckFire(rt::ParticleEmitter& smoke, rt::ParticleEmitter& fire) {
    for (rt::ParticleEmitter* emitter : {&smoke, &fire}) emitter->SetPlayOnAwake(false);
    smoke.SetMaxParticles(40);
    smoke.SetRateOverTime(14);
    smoke.SetStartLifetime(1.6f);
    smoke.SetStartSpeed({0.3f, 0.8f});
    smoke.SetStartSize({0.35f, 0.7f});
    smoke.SetStartColor({0.2f, 0.2f, 0.22f, 0.7f});
    smoke.SetEndColor(rt::Color{0.35f, 0.35f, 0.37f, 0});
    smoke.SetGravity({0, 0.4f});
    fire.SetMaxParticles(30);
    fire.SetRateOverTime(30);
    fire.SetStartLifetime(0.45f);
    fire.SetStartSpeed({0.2f, 0.7f});
    fire.SetStartSize({0.25f, 0.45f});
    fire.SetStartColor({1, 0.85f, 0.3f, 1});
    fire.SetEndColor(rt::Color{1, 0.2f, 0.05f, 0});
    fire.SetShapeRadius(0.2f);
}

// A single short burst for each time it is played: 140 a second for 0.15 s makes about 21 sparks,
// just under the cap of 24.
void AddPinLightning(rt::ParticleEmitter& sparks) {
    sparks.SetPlayOnAwake(false);
    sparks.SetLoop(false);
    sparks.SetDuration(0.15f);
    sparks.SetMaxParticles(24);
    sparks.SetRateOverTime(140);
    sparks.SetStartLifetime(0.35f);
    sparks.SetStartSpeed({1.5f, 4});
    sparks.SetStartSize({0.15f, 0.35f});
    sparks.SetStartColor({0.85f, 0.95f, 1, 1});
    sparks.SetEndColor(rt::Color{0.4f, 0.6f, 1, 0});
}

// The lightning rope is a kind of Rope with a spark emitter added, so both branches end in the
// same pointer and share the set-up below. Picture and shadow use one sprite, and the height is
// set to 0 only after both are in place.
Rope& AddRope(rt::World& world, rt::Object& root, const FamilyLook& look) {
    rt::Object& ropeObject = Child(world, root, "rope");
    Rope* rope = nullptr;
    if (look.lightningRope) {
        auto& lightning = ropeObject.AddComponent<RopeLightning>();
        rt::Object& sparks = Child(world, ropeObject, "lightning");
        lightning.pinLightning = &Emitter(sparks, "pin_lightning", kFireOrder);
        AddPinLightning(*lightning.pinLightning);
        rope = &lightning;
    } else {
        rope = &ropeObject.AddComponent<Rope>();
    }
    const rt::SpriteRef sprite = RopeSprite();
    rope->ropeSprite = &Picture(Child(world, ropeObject, "picture"), sprite, kRopeOrder);
    rope->ropeShadow = &Picture(Child(world, ropeObject, "shadow"), sprite, kShadowOrder);
    rope->ropeShadow->SetColor({0, 0, 0, Rope::kOtherShadowAlpha});
    rope->UpdateHeight(0);
    return *rope;
}

// The order of the lists matters: entry i is decoration i + 1, which is how WearSkin matches them
// with the skin's numbers. All of them start switched off; a body decal shows when the skin is put
// on, a trail only when the race starts.
void AddDecorations(rt::World& world, rt::Object& root, Car& car) {
    rt::Object& decorations = Child(world, root, "decorations");
    for (int i = 1; i <= kBodyDecorations; ++i) {
        rt::Object& decal = Child(world, decorations, ("body" + std::to_string(i)).c_str());
        Picture(decal, CarSprite("decal_" + std::to_string(i)), kDecalOrder);
        decal.SetActive(false);
        car.bodyList.push_back(&decal);
    }
    for (int i = 1; i <= kTrailDecorations; ++i) {
        rt::Object& streak = Child(world, decorations, ("trail" + std::to_string(i)).c_str(), kRear);
        auto& trail = streak.AddComponent<rt::TrailRenderer>();
        const rt::Color color = kStreakColors[i - 1];
        trail.SetLifetime(0.35f);
        trail.SetStartWidth(0.32f);
        trail.SetEndWidth(0);
        trail.SetStartColor(color);
        trail.SetEndColor(rt::Color{color.r, color.g, color.b, 0});
        trail.SetSortingLayerName("Car");
        trail.SetSortingOrder(kStreakOrder);
        streak.SetActive(false);
        car.trailList.push_back(&streak);
    }
}

// Both labels sit at the same spot because a car shows only one of them, depending on who drives
// it. They are left out when the car changes its sorting layer, so they stay on the label layer.
void AddLabels(rt::World& world, rt::Object& root, Car& car) {
    rt::Object& pointer = Child(world, root, "pointer", Car::kLabelOver);
    car.playerPointer = &Picture(pointer, CarSprite("player_pointer"), 0, kLabelLayer);
    pointer.SetActive(false);
    rt::Object& name = Child(world, root, "name", Car::kLabelOver);
    car.driverNameText = &name.AddComponent<rt::WorldText>();
    car.driverNameText->SetCharacterSize(Car::kNameCharacterSize);
    car.driverNameText->SetBold(true);
    car.driverNameText->SetSortingLayerName(kLabelLayer);
    name.SetActive(false);
}

// The root carries the physics and the Car component; everything seen is a child and moves along
// with it. Gravity is off because the road is viewed from above, and rotation stays frozen until
// the car first holds on to a pin.
rt::Object& BuildCar(rt::World& world, const FamilyLook& look) {
    rt::Object& root = world.CreateObject(look.name);
    root.SetTag("Car");
    auto& body = root.AddComponent<rt::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetLinearDrag(kLinearDrag);
    root.AddComponent<rt::BoxCollider2D>(kColliderSize);
    auto& car = root.AddComponent<Car>();

    // This sprite is only a stand-by: WearSkin gives the shadow the car's own picture, so that it
    // takes the car's outline.
    car.shadow = &Picture(Child(world, root, "shadow", Car::kShadowOffset), CarSprite("shadow"), kShadowOrder);
    car.shadow->SetColor({0, 0, 0, Car::kShadowAlpha});
    car.carSR = &Picture(Child(world, root, "body"), nullptr, kBodyOrder);
    AddDecorations(world, root, car);

    car.smokeParticle = &Emitter(Child(world, root, "smoke", kRear), "smoke", kSmokeOrder);
    AddTyreSmoke(*car.smokeParticle, look.smoke);
    car.burningSmokeParticle = &Emitter(Child(world, root, "burningSmoke"), "smoke", kBurningSmokeOrder);
    car.burningParticle = &Emitter(Child(world, root, "burning"), "fire", kFireOrder);
    AddWreckFire(*car.burningSmokeParticle, *car.burningParticle);

    car.leftWheelPosition = &Child(world, root, "leftWheel", kLeftWheel);
    car.rightWeelPosition = &Child(world, root, "rightWheel", kRightWheel);
    car.rope = &AddRope(world, root, look);
    AddLabels(world, root, car);

    // Comes after the body picture is made, because the tint is handed that picture's pointer.
    if (look.rainbow) {
        auto& tint = root.AddComponent<RainbowTint>();
        tint.picture = car.carSR;
        tint.car = &car;
    }
    return root;
}

}  // namespace

// The type must have a row in the table, as the index is not checked here; CarTypeOf clamps table
// values into the enum's range. The function keeps a reference to the row, which stays valid
// because the table lives as long as the program.
rt::Template CarTemplate(CarTypes type) {
    const FamilyLook& look = kFamilies[static_cast<int>(type)];
    return {look.name, [&look](rt::World& world) -> rt::Object& { return BuildCar(world, look); }};
}

std::vector<CarTemplates> MakeCarTemplates() {
    std::vector<CarTemplates> templates;
    for (const FamilyLook& look : kFamilies) templates.push_back({look.type, CarTemplate(look.type)});
    return templates;
}
