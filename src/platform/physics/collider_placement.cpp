/*
 * Remembers the local transforms from a collider up to the root and tells later whether they still
 * place its shapes the same way. A stamp never recorded matches nothing.
 */
#include "platform/physics/collider_placement.hpp"

#include <algorithm>

#include "platform/core/object.hpp"

namespace rt {

// Levels below the body's object place the collider within the body: all of
// their transform counts. From the body's object up, only the scale does.
template <class Visit>
void PlacementStamp::ForEachLevel(const Object& collider, const Object* bodyObject, Visit visit) {
    // For a wheel under a car under a root, with the car as body, the wheel counts in full, car
    // and root by scale only; with no body all three count in full.
    bool withinBody = bodyObject != nullptr && bodyObject != &collider;
    for (const Object* level = &collider; level; level = level->Parent()) {
        if (level == bodyObject) withinBody = false;
        const bool placesShapes = withinBody || bodyObject == nullptr;
        visit(Level{level, placesShapes ? level->LocalPosition() : Vec3{},
                    placesShapes ? level->LocalRotation() : 0.0f, level->LocalScale()});
    }
}

void PlacementStamp::Record(const Object& collider, const Object* bodyObject) {
    levels_.clear();
    revision_ = collider.TransformRevision();
    bodyObject_ = bodyObject;
    ForEachLevel(collider, bodyObject, [this](const Level& level) { levels_.push_back(level); });
}

bool PlacementStamp::Matches(const Object& collider, const Object* bodyObject) const {
    // A changed revision does not prove a difference, since the body's own motion may have caused
    // it, so the levels are then compared one by one.
    if (!levels_.empty() && collider.TransformRevision() == revision_ && bodyObject == bodyObject_) return true;
    std::size_t at = 0;
    bool same = true;
    ForEachLevel(collider, bodyObject, [&](const Level& level) {
        same = same && at < levels_.size() && levels_[at] == level;
        ++at;
    });
    // The count catches a chain that has become shorter.
    return same && at == levels_.size();
}

}  // namespace rt
