#pragma once
// The ground behind the road: a sprite under the race camera, kept covering
// the camera's whole view as the framing zooms in and out, so no edge of it
// ever shows. It draws on the bottom sorting layer.

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Camera;
class SpriteRenderer;
class World;
}  // namespace rt

class GroundBackdrop : public rt::Behaviour {
public:
    /// Past the view on every side, so a zoom that lands after this frame's fit still shows no edge.
    static constexpr float kMargin = 1.1f;

    /// The sprite, on the same object; its picture is the scenery theme's.
    rt::SpriteRenderer* picture = nullptr;
    /// The camera it covers, on its parent.
    rt::Ref<rt::Camera> lens;

    void LateUpdate() override;
};

/// A backdrop on a new child of the camera's object.
GroundBackdrop& AddGroundBackdrop(rt::Camera& lens);
