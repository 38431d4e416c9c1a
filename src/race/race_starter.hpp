#pragma once
// Starts one race of the race scene as soon as the tables are in: selects
// the level and the car in the profile, pauses the music, rebuilds the road
// and the field and starts the countdown, as the car yard's start button will.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/routine.hpp"

class RaceStarter : public rt::Behaviour {
public:
    int level = 1;
    /// None: the car the profile has selected.
    std::optional<int> carId;
    /// Called instead of the start when the tables have no such level or car.
    std::function<void(const std::string& problem)> onCannotStart;

    void Start() override;

private:
    rt::Routine StartWhenTablesAreIn();
    /// What is wrong with the level and car asked for, if anything.
    std::optional<std::string> Problem() const;
};
