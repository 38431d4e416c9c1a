#pragma once
// The drive mode's camera: it stays over the driven car, simply.

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Object;
}  // namespace rt

class DriveCamera : public rt::Behaviour {
public:
    /// Far enough in front of the road for the orthographic camera.
    static constexpr float kDepth = -10;

    rt::Ref<rt::Object> target;

    void LateUpdate() override;
};
