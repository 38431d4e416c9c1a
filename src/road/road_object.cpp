/*
 * Carries out what the segment kinds share: placing the root, switching road level, reporting cars
 * and going back to the pool. A level change sets the sprites' sorting layer and the physics layer
 * in one call, so that drawing and collisions stay together. Deactivate empties the segment of its
 * pieces, and CleanUp undoes the placement and layer of the last use.
 */
#include "road/road_object.hpp"

#include "platform/physics/box_collider2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/car.hpp"
#include "race/pin.hpp"
#include "race/race_layers.hpp"
#include "road/named_physics_layer.hpp"
#include "road/road_tags.hpp"

rt::Object& RoadObject::GetEndPoint() { return *EndPoint; }

// Falls back to the end point itself. RoadTurn compares the two addresses so that a shared point
// is not mirrored twice, which would undo the turn.
rt::Object& RoadObject::GetPerfectPoint() { return *EndPoint; }

// Overwrites the x scale as well, which wipes out a left-hand turn's mirroring, so scaling has to
// come before SetFlip.
void RoadObject::ScaleDown(float scale) { GetObject().SetLocalScale({scale, scale, scale}); }

void RoadObject::ScaleNormal() { GetObject().SetLocalScale(rt::Vec3::One()); }

void RoadObject::SetPosition(rt::Vec3 position) { GetObject().SetPosition(position); }

void RoadObject::SetRotation(float degrees) { GetObject().SetRotation(degrees); }

void RoadObject::ChangeSortLayer(std::string_view layerName) {
    for (rt::SpriteRenderer* sprite : perfectRoads) sprite->SetSortingLayerName(layerName);
    for (rt::SpriteRenderer* sprite : normalRoads) sprite->SetSortingLayerName(layerName);
    SetPhysicsLayer(layerName);
}

void RoadObject::SetPhysicsLayer(std::string_view layerName) {
    rt::World& world = GetWorld();
    const int lower = NamedPhysicsLayer(world, race_layers::kRoad);
    const int upper = NamedPhysicsLayer(world, race_layers::kOverRoad);
    const int target = NamedPhysicsLayer(world, layerName);
    auto follow = [&](auto& self, rt::Object& object) -> void {
        for (rt::Object* child : object.Children()) {
            // Add-on pieces keep the layers they came with, and nothing below AttchRoot is
            // visited.
            if (child == AttchRoot) continue;
            // Only parts already on one of the two road layers move; the walk still goes down into
            // the children of the others.
            if (child->Layer() == lower || child->Layer() == upper) child->SetLayer(target);
            self(self, *child);
        }
    };
    // The walk visits children only, so the root is set separately.
    GetObject().SetLayer(target);
    follow(follow, GetObject());
}

void RoadObject::ActivatePin() {
    if (Pin) Pin->Enable();
}

void RoadObject::DeactivatePin() {
    if (Pin) Pin->Disable();
}

void RoadObject::SetRoadCount(int count) {
    // Stored before the hook runs, because RoadTurn reads the new number back through RoadCount().
    roadCount_ = count;
    OnRoadCountChanged();
}

rt::SpriteRenderer* RoadObject::RootSprite() const { return Cached(rootSprite_); }

const std::string& RoadObject::GetSortingLayerName() const { return RootSprite()->SortingLayerName(); }

bool RoadObject::IsMirrored() const { return GetObject().LocalScale().x < 0; }

void RoadObject::Deactivate() {
    if (AttchRoot) {
        // Returning a piece takes it out from under AttchRoot, so walk a copy.
        const std::vector<rt::Object*> pieces = AttchRoot->Children();
        for (rt::Object* piece : pieces) {
            // A child without a PoolableObject is left where it is.
            if (auto* pooled = piece->GetComponent<Quorvane::PoolableObject>()) pooled->Deactivate();
        }
    }
    // The qualified name is needed: a bare Deactivate() would call this method again without end.
    PoolableObject::Deactivate();
}

void RoadObject::CleanUp() {
    OnCarEntered = {};
    if (enterCollider) enterCollider->SetEnabled(true);
    SetPhysicsLayer(race_layers::kRoad);
    ScaleNormal();
    SetPosition(rt::Vec3::Zero());
    SetRotation(0);
}

void RoadObject::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Object& entering = other.GetObject();
    if (!entering.CompareTag(road_tags::kCar)) return;
    // The tagged object may be just a part of the car, so the Car is searched for up through its
    // parents.
    if (Car* car = entering.GetComponentInParent<Car>()) OnCarEntered.Invoke(*this, *car);
}
