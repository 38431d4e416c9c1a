#pragma once
// Where an object's local plane lands in the world: its full transform
// through every parent, as TransformPoint gives it, held as an origin and the
// images of the two unit axes. A negative scale anywhere up the chain mirrors
// what is drawn with it, children's pictures included.

#include "platform/core/math.hpp"

namespace rt {

class Object;

struct Affine2 {
    Vec2 origin;
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};

    static Affine2 Of(const Object& object);
    /// Where `object`'s local plane lands in the local frame of `frame`, counting
    /// only the frame's position and rotation (a physics body moves and turns
    /// but never scales); null `frame`: in the world.
    static Affine2 InFrameOf(const Object& object, const Object* frame);

    constexpr Vec2 Apply(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    constexpr Vec2 ApplyToDirection(Vec2 local) const { return xAxis * local.x + yAxis * local.y; }
    constexpr Affine2 Translated(Vec2 local) const { return {Apply(local), xAxis, yAxis}; }
    /// How much a circle's radius grows under it: the larger of the two axis scales.
    float RadiusScale() const;
    /// This transform after `inner`: maps inner's local plane straight to this one's far side.
    constexpr Affine2 After(const Affine2& inner) const {
        return {Apply(inner.origin), ApplyToDirection(inner.xAxis), ApplyToDirection(inner.yAxis)};
    }
};

}  // namespace rt
