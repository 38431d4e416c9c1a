#pragma once
// Plays a car as a perfect player would, with nothing but a finger: it puts
// the finger down the moment the car reaches a turn's fling guide, and in the
// turn's release guides it lifts it once the car heads along the turn's way
// out (or, at the latest, as the car leaves the guides). Through the first
// level's lessons it reads the tutorial's prompts and holds and lets go when
// they ask. It only ever touches the screen through rt::Input; the car's own
// driver reads the touch like any other, a frame later, as a finger's.

#include <optional>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

class Car;

class Autopilot : public rt::Behaviour {
public:
    /// A finger of its own, so a real finger or the mouse can still play along.
    static constexpr int kFingerId = 7;
    /// How close to the way out the car heads when the finger lifts: the
    /// car turns on a little more before its driver sees the finger go.
    static constexpr float kReleaseDegrees = 5;
    /// Real seconds it takes to read a prompt of the tutorial (the race
    /// stands frozen meanwhile) before doing what it asks.
    static constexpr float kReadingSeconds = 0.5f;

    /// Where on the screen the finger goes down: anywhere holds the car.
    rt::Vec2 touchPoint{540, 960};

    void SetCar(Car* car);
    bool IsHolding() const { return holding_; }

    void Update() override;

private:
    void Touch(bool down);
    bool HeadsOut(const Car& car) const;
    void DoAsTheTutorialSays(const Car& car);

    rt::Ref<Car> car_;
    bool holding_ = false;
    bool inReleaseGuide_ = false;
    /// When the prompt now waiting to be done was first seen (real time).
    std::optional<double> askedAt_;
};
