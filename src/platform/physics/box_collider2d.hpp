#pragma once
// A rectangle collider, centred on its offset.

#include "platform/physics/collider2d.hpp"

namespace rt {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

private:
    void AddShapes(ColliderShapes& shapes) const override;

    Vec2 size_;
};

}  // namespace rt
