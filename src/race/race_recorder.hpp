#pragma once
// Keeps the score of one race as the game flow plays it out: how long the
// player raced, how often the player's car was wrecked (a continue restarts
// the race, so there can be more than one), and, once the end screen is
// chosen, whether the player crossed the finish line and in which place.
// The public command line prints it when a race ends.

#include <functional>
#include <string>

#include "platform/core/behaviour.hpp"

struct RaceSummary {
    int level = 0;
    /// The player's car crossed the finish line.
    bool completed = false;
    /// The player's place in the final ranking, from 1; 0 while the race runs.
    int rank = 0;
    /// Game seconds spent racing, countdowns and continue offers left out.
    double seconds = 0;
    /// Times the player's car hit a wall.
    int crashes = 0;

    /// One line of JSON.
    std::string ToJson() const;
};

class RaceRecorder : public rt::Behaviour {
public:
    /// Called once, in the frame the end screen is chosen.
    std::function<void(const RaceSummary&)> onRaceOver;

    const RaceSummary& Summary() const { return summary_; }
    bool IsOver() const { return over_; }

    void Update() override;

private:
    void WatchPlayerCar();
    void Finish();

    RaceSummary summary_;
    bool playerWrecked_ = false;
    bool over_ = false;
};
