#pragma once
// A car's driver. Its one output is whether it holds; the car asks it once a
// frame while the race runs and acts on the answer. Drivers are plain data
// objects: every car gets a copy of its own.

class Car;

class BaseControlInput {
public:
    virtual ~BaseControlInput() = default;

    /// The driver holds: the rope goes out and the car swings round the pin.
    bool IsFlinging = false;

    virtual bool IsPlayer() const = 0;
    /// Decides IsFlinging for this frame.
    virtual void Drive(Car& car) = 0;
};
