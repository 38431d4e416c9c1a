#pragma once
// Where a collider's shapes stand within the body that carries them. A body
// stands at its object's world position and rotation, unscaled; a collider's
// shapes follow its own object's scale, mirroring and offset from the body.

#include <vector>

#include "platform/math.hpp"

namespace rt {

class Object;

/// A map from a collider object's local space to its body's space.
struct Affine2 {
    Vec2 origin;
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};

    /// `bodyObject` null: the shapes go into world space (the ground body).
    static Affine2 ColliderToBody(const Object& collider, const Object* bodyObject);

    Vec2 Apply(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    Affine2 Translated(Vec2 local) const { return {Apply(local), xAxis, yAxis}; }
    /// How much a circle's radius grows: the larger of the two axis scales.
    float RadiusScale() const;
};

/// The local transforms that place a collider within its body, kept so that
/// a cheap comparison each step tells when its fixtures must be rebuilt: the
/// object moved within its body, a scale changed on the way up, or the
/// hierarchy changed. The body's own motion is left out, since moving the
/// body moves its fixtures anyway.
class PlacementStamp {
public:
    void Record(const Object& collider, const Object* bodyObject);
    bool Matches(const Object& collider, const Object* bodyObject) const;

private:
    struct Level {
        const Object* object = nullptr;
        Vec3 position;
        float rotation = 0;
        Vec3 scale;
        bool operator==(const Level&) const = default;
    };
    template <class Visit>
    static void ForEachLevel(const Object& collider, const Object* bodyObject, Visit visit);

    std::vector<Level> levels_;
};

}  // namespace rt
