#include "race/pin_joint.hpp"

#include "platform/physics/hinge_joint2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/core/world.hpp"

rt::HingeJoint2D* PinJoint::Hinge() const { return Cached(hinge_); }

void PinJoint::AttachToJoint(rt::Rigidbody2D& carBody) {
    if (rt::HingeJoint2D* hinge = Hinge()) hinge->SetConnectedBody(&carBody);
}

void PinJoint::CleanUp() {
    if (rt::HingeJoint2D* hinge = Hinge()) hinge->SetConnectedBody(nullptr);
}

rt::Template PinJointTemplate() {
    return {"PinJoint", [](rt::World& world) -> rt::Object& {
                rt::Object& root = world.CreateObject("PinJoint");
                // The hinge holds the car to a body of its own. Held to the
                // world, the car would pass through the walls, which belong to
                // the world's body too: a hinge's bodies never collide.
                root.AddComponent<rt::Rigidbody2D>().SetType(rt::BodyType::Static);
                root.AddComponent<rt::HingeJoint2D>();
                root.AddComponent<PinJoint>();
                return root;
            }};
}
