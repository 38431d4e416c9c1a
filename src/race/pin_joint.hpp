#pragma once
// A pooled hinge that ties one car to a pin. The pin makes it its child at
// the pin's centre, so the hinge holds the car at the distance it had when
// it connected and lets it turn only about the pin.

#include <string_view>

#include "foundation/poolable_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/template.hpp"

namespace rt {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace rt

class PinJoint : public Quorvane::PoolableObject {
public:
    static std::string_view PoolKind() { return "PinJoint"; }

    void AttachToJoint(rt::Rigidbody2D& carBody);
    void DetachFromJoint() { Deactivate(); }
    rt::HingeJoint2D* Hinge() const;

    void Init() override {}
    void CleanUp() override;

private:
    mutable rt::Ref<rt::HingeJoint2D> hinge_;
};

/// The joint's object: a hinge anchored at its own centre.
rt::Template PinJointTemplate();
