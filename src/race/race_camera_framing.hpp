#pragma once
// What the race camera shows: the player's car, the road just ahead of it and
// the pins of the turns it comes to next, so that a turn's pin is on screen
// well before the car has to swing round it.
//
// The framing point is the centre of the box that holds the car, the point
// it reaches in a moment at cruising speed, and each coming turn's pin, eased
// in as the turn draws near and let go once the car is on it. The follow
// trails its target by about speed × damping, so the framing moves its own
// object, the follow's target, ahead of the framing point by just that: the
// camera settles on the framing point itself.
//
// The view is never smaller than the slow car's, grows smoothly to take in
// the framing box, and settles back slowly. Whatever the camera's lag, it
// also holds, around where the camera has actually got to, the car and the
// pins of the turns the car reaches within the next second and a half (the
// car swings up to half as fast again as it cruises, so that is at least a
// second of driving): these never leave the screen.
//
// The framing runs in the physics step, before the follow; it sizes the view
// after each frame's movement.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "race/view_box.hpp"

namespace rt {
class Camera;
}  // namespace rt

class Camera2DFollow;
class Car;
class RoadCreator;

class RaceCameraFraming : public rt::Behaviour {
public:
    // Scene references; without the camera the framing does nothing.
    rt::Ref<Camera2DFollow> follow;
    rt::Ref<rt::Camera> lens;
    /// The road the turns come from; without it the car alone is framed.
    rt::Ref<RoadCreator> road;
    /// Half the height of the view a slow car gets, world units.
    float slowCarHalfHeight = 10;

    /// Frames `car` from now on, from the start: the follow takes the
    /// framing's object as its target and starts at the framing point, and
    /// the view takes its size at once.
    void Frame(Car& car);

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Sight {
        /// Where the camera should look.
        ViewBox wanted;
        /// What must be on screen.
        ViewBox needed;
    };
    Sight LookAround(const Car& car) const;
    // The view's half-heights; both need the lens.
    float WantedSize(const Sight& sight) const;
    /// Around where the camera is now.
    float NeededSize(const Sight& sight) const;

    rt::Ref<Car> car_;
    rt::Vec2 framingPoint_;
    /// How fast the framing point moves, smoothed.
    rt::Vec2 framingVelocity_;
};
