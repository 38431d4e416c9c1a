#pragma once
// The gallery's physics demo in one car: it drives up its lane, hooks the
// pin as it draws level with it and swings round it on the hinge, lets go
// once it has turned about, drives on into the wall that stops it, and after
// a pause starts its next lap from where it began. As in a race, the car is
// driven by setting its velocity every physics step; while it swings, the
// velocity runs along the circle and the hinge holds the radius.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace rt

class GalleryCarDriver : public rt::Behaviour {
public:
    enum class Phase { Driving, Swinging, Leaving, Stopped };

    static constexpr float kSpeed = 3;           // units per second
    static constexpr float kPauseSeconds = 0.8f;  // against the wall, before the next lap

    /// The hinge sits on the pin; the rope is shown between pin and car while it swings.
    GalleryCarDriver(rt::HingeJoint2D& pin, rt::Object& rope);

    Phase CurrentPhase() const { return phase_; }
    /// The lap under way, from 1.
    int Lap() const { return lap_; }
    rt::Vec2 PinPosition() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const rt::Collision2D& collision) override;

private:
    rt::Vec2 FromPin() const;
    void DriveAhead();
    void Hook();
    void Swing();
    void Release();
    void Restart();
    void ShowRope();

    rt::Ref<rt::HingeJoint2D> pin_;
    rt::Ref<rt::Object> rope_;
    rt::Ref<rt::Rigidbody2D> body_;
    rt::Vec3 start_;
    float startRotation_ = 0;
    Phase phase_ = Phase::Driving;
    double stoppedAt_ = 0;
    int lap_ = 1;
};
