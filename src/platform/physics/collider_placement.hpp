#pragma once
// Where a collider's shapes stand within the body that carries them. A body
// stands at its object's world position and rotation, unscaled; a collider's
// shapes follow its own object's scale, mirroring and offset from the body.

#include <cstdint>
#include <vector>

#include "platform/core/affine2.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace rt {

class Object;

/// The local transforms that place a collider within its body, kept so that
/// a cheap comparison each step tells when its fixtures must be rebuilt: the
/// object moved within its body, a scale changed on the way up, or the
/// hierarchy changed. The body's own motion is left out, since moving the
/// body moves its fixtures anyway.
class PlacementStamp {
public:
    void Record(const Object& collider, const Object* bodyObject);
    bool Matches(const Object& collider, const Object* bodyObject) const;
    /// Nothing on the way up moved since the record. The body is left out:
    /// a collider changing bodies is recorded again as it changes.
    bool Unmoved(const Object& collider) const {
        return !levels_.empty() && collider.TransformRevision() == revision_;
    }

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
    // What the levels were read at: while the collider's object keeps this
    // revision (nothing above it moved) and the body is the same, they still hold.
    std::uint64_t revision_ = 0;
    const Object* bodyObject_ = nullptr;
};

}  // namespace rt
