#pragma once
// One pooled segment of the race road. The segment's template builds the
// object tree and fills in the references below; the road creator lays
// segments end to end, each at the end point of the one before.
//
// The root carries the segment's behaviour, a sprite renderer whose sorting
// layer names the road level the segment is on ("Road" or "OverRoad"), and the
// trigger that notices cars entering. Its physics layer always has the same
// name as that sorting layer, so cars meet only the walls of their own level.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/poolable_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/signal.hpp"
#include "road/road_types.hpp"

namespace rt {
class BoxCollider2D;
class Collider2D;
class Object;
class SpriteRenderer;
}  // namespace rt

class Car;
class Pin;

class RoadObject : public Quorvane::PoolableObject {
public:
    // Parts of the segment's own tree, set by its template.
    /// The pin cars swing round; null on straights, the scaler and the finish.
    ::Pin* Pin = nullptr;
    /// Where the next segment is attached; its up is the heading a car leaves in.
    rt::Object* EndPoint = nullptr;
    /// The centre of a turning segment's arc.
    rt::Object* PivotPoint = nullptr;
    /// Where add-on pieces may go; level data counts them from 1.
    std::vector<rt::Object*> AttchPoints;
    /// The parent of the add-on pieces placed on this segment.
    rt::Object* AttchRoot = nullptr;
    /// Where ruby pickups go when the level has them; none on most kinds.
    std::vector<rt::Object*> RubySpots;
    std::vector<rt::Object*> Walls;
    std::vector<rt::SpriteRenderer*> normalRoads;
    /// Always on the sorting layer of normalRoads.
    std::vector<rt::SpriteRenderer*> perfectRoads;
    rt::BoxCollider2D* enterCollider = nullptr;

    /// Told of every car entering the segment; subscriptions last one use of the copy.
    rt::Signal<RoadObject&, Car&> OnCarEntered;

    virtual RoadTypes GetRoadType() const = 0;
    /// World position and rotation; up is the exit heading.
    virtual rt::Object& GetEndPoint();
    /// Where a car's drift on this segment ends; drivers let go near it.
    virtual rt::Object& GetPerfectPoint();
    rt::Object& GetPivotPoint() { return *PivotPoint; }
    /// The arc's centre-line radius; 0 for segments that do not turn.
    virtual float GetBaseRadius() const { return 0; }

    virtual void ScaleDown(float scale);
    virtual void ScaleNormal();
    /// Makes a turn's number label invisible; nothing on other kinds.
    virtual void HideIndexPoint() {}
    virtual void SetPosition(rt::Vec3 position);
    virtual void SetRotation(float degrees);
    /// Moves the segment to the road level of that name.
    virtual void ChangeSortLayer(std::string_view layerName);

    void ActivatePin();
    void DeactivatePin();

    /// The segment's index in the race, in the order the road was laid.
    int RoadCount() const { return roadCount_; }
    void SetRoadCount(int count);

    /// The road level the segment is drawn on: "Road" or "OverRoad".
    const std::string& GetSortingLayerName() const;
    /// A left-hand (mirrored) turn has a negative x scale.
    bool IsMirrored() const;

    /// Returns the add-on pieces and pickups, then the segment itself, to the pool. It
    /// hides the pool's own Deactivate, which would leave the pieces behind.
    void Deactivate();

    void Init() override {}
    void CleanUp() override;
    void OnTriggerEnter2D(rt::Collider2D& other) override;

protected:
    /// Puts the root on that physics layer, and with it every part a car
    /// meets (walls, gates, numbered points); guide areas keep their layers.
    void SetPhysicsLayer(std::string_view layerName);
    /// For kinds that show their race index.
    virtual void OnRoadCountChanged() {}

private:
    rt::SpriteRenderer* RootSprite() const;

    int roadCount_ = 0;
    mutable rt::Ref<rt::SpriteRenderer> rootSprite_;
};
