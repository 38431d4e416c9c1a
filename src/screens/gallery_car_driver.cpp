/*
 * Drives the demo car through a loop of four phases, with one decision per physics step in
 * FixedUpdate. FixedUpdate makes every phase change except the one to Stopped, which comes from a
 * collision. Velocity is written anew on each step, so the phase alone decides how the car moves.
 * LateUpdate reads the same phase and pin offset to draw the rope.
 */
#include "screens/gallery_car_driver.hpp"

#include <cmath>
#include <vector>

#include "platform/physics/hinge_joint2d.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"

namespace {

constexpr float kRopeSpriteLength = 1;  // units, as rope.svg is drawn

}  // namespace

GalleryCarDriver::GalleryCarDriver(rt::HingeJoint2D& pin, rt::Object& rope) : pin_(&pin), rope_(&rope) {}

rt::Vec2 GalleryCarDriver::PinPosition() const { return pin_->GetObject().Position().xy(); }

// Points from the pin to the car: y is negative below the pin, x is negative to its left.
rt::Vec2 GalleryCarDriver::FromPin() const { return GetObject().Position().xy() - PinPosition(); }

// The pose held now is where each later lap begins, so the car must be placed first. The body must
// be on the object too, since the other methods use it unchecked.
void GalleryCarDriver::Awake() {
    body_ = GetObject().GetComponent<rt::Rigidbody2D>();
    start_ = GetObject().Position();
    startRotation_ = GetObject().Rotation();
}

void GalleryCarDriver::FixedUpdate() {
    switch (phase_) {
        case Phase::Driving:
            // Level with the pin, the pin is straight beside the car: the moment to hook it.
            if (FromPin().y >= 0) {
                Hook();
            } else {
                DriveAhead();
            }
            break;
        case Phase::Swinging:
            // Past the far side of the pin, the car points back the way it came.
            if (FromPin().x > 0 && FromPin().y <= 0) {
                // Both tests are needed: x > 0 alone would let go at the top of the circle, and y
                // <= 0 alone could already hold at the hook.
                Release();
            } else {
                Swing();
            }
            break;
        case Phase::Leaving:
            DriveAhead();
            break;
        case Phase::Stopped:
            body_->SetVelocity({});
            if (GetWorld().Time().TimeSinceStart() - stoppedAt_ >= kPauseSeconds) Restart();
            break;
    }
}

// Ahead is the car's own up axis, so the half turn of the swing is what sends it back down.
// Zeroing the spin stops that turn from carrying on.
void GalleryCarDriver::DriveAhead() {
    body_->SetVelocity(GetObject().Up().xy() * kSpeed);
    body_->SetAngularVelocity(0);
}

void GalleryCarDriver::Hook() {
    // The car is connected before the hinge is enabled, so the hinge never acts without it.
    pin_->SetConnectedBody(body_.Get());
    pin_->SetEnabled(true);
    phase_ = Phase::Swinging;
    Swing();
}

// Clockwise round the pin at the car's speed, turning as fast as it goes round.
void GalleryCarDriver::Swing() {
    const rt::Vec2 fromPin = FromPin();
    const float radius = fromPin.Length();
    // (x, y) becomes (y, -x), a quarter turn clockwise: with the car at (-1.4, 0) from the pin,
    // this points straight up.
    body_->SetVelocity(rt::Vec2{fromPin.y, -fromPin.x}.Normalized() * kSpeed);
    // Turning rate is speed over radius: 3 / 1.4 is about 2.14 radians, or 123 degrees, a second,
    // negative for clockwise. The radius must not be zero.
    body_->SetAngularVelocity(-kSpeed / radius * rt::kRadToDeg);
}

void GalleryCarDriver::Release() {
    pin_->SetEnabled(false);
    phase_ = Phase::Leaving;
    DriveAhead();
}

void GalleryCarDriver::OnCollisionEnter2D(const rt::Collision2D&) {
    // Only a hit on the way out ends the lap; contacts in other phases change nothing.
    if (phase_ != Phase::Leaving) return;
    phase_ = Phase::Stopped;
    stoppedAt_ = GetWorld().Time().TimeSinceStart();
    body_->SetVelocity({});
    body_->SetAngularVelocity(0);
}

void GalleryCarDriver::Restart() {
    rt::Object& car = GetObject();
    car.SetPosition(start_);
    car.SetRotation(startRotation_);
    body_->SetAngularVelocity(0);
    std::vector<rt::TrailRenderer*> marks;
    // The tyres' trails sit on child objects, so the search covers children as well; marks from
    // the last lap are wiped.
    car.GetComponentsInChildren(marks);
    for (rt::TrailRenderer* mark : marks) mark->Clear();
    ++lap_;
    phase_ = Phase::Driving;
    DriveAhead();
}

void GalleryCarDriver::LateUpdate() { ShowRope(); }

void GalleryCarDriver::ShowRope() {
    rt::Object& rope = *rope_;
    rope.SetActive(phase_ == Phase::Swinging);
    if (phase_ != Phase::Swinging) return;
    const rt::Vec2 fromPin = FromPin();
    // The rope is centred halfway between pin and car, then turned and stretched to span them.
    // With the car straight left, the angle is 180 - 90 = 90 degrees.
    rope.SetPosition({PinPosition() + fromPin / 2, 0});
    // The rope's sprite runs along its up axis.
    rope.SetRotation(std::atan2(fromPin.y, fromPin.x) * rt::kRadToDeg - 90);
    rope.SetLocalScale({1, fromPin.Length() / kRopeSpriteLength, 1});
}
