#pragma once
// Keeps the score of one race as the game flow plays it out: each attempt
// (a continue restarts the race, so there can be more than one) with its
// racing seconds and how it ended, how often the player's car was wrecked,
// and, once the end screen is chosen, whether the player crossed the finish
// line, in which place, and where every car of the field ended. The public
// command line prints it when a race ends.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"

class GameManager;

/// How one attempt at the race ended.
enum class AttemptEnd {
    /// Still racing (a run cut short by its frame cap).
    Running,
    /// The player's car crossed the finish line.
    Finished,
    /// The player's car hit a wall.
    Crashed,
    /// A computer car reached the finish first and the field was stopped.
    StoppedShort,
};

struct RaceAttempt {
    /// Game seconds spent racing, the countdown and a continue offer left out.
    double seconds = 0;
    AttemptEnd end = AttemptEnd::Running;
};

/// Where a car of the field ended the race.
enum class CarOutcome { Finished, Wrecked, Unfinished };

struct FieldResult {
    std::string driver;
    int carId = 0;
    bool isPlayer = false;
    /// Finished: it reached the finish segment.
    CarOutcome outcome = CarOutcome::Unfinished;
};

struct RaceSummary {
    int level = 0;
    /// The random source's seed the run was played with, when the run gives one.
    std::optional<std::uint64_t> seed;
    /// The player's car crossed the finish line.
    bool completed = false;
    /// The player's place in the final ranking, from 1; 0 while the race runs.
    int rank = 0;
    /// Times the player's car hit a wall.
    int crashes = 0;
    /// In the order raced; every one after the first followed a continue.
    std::vector<RaceAttempt> attempts;
    /// The final ranking, leader first.
    std::vector<FieldResult> field;

    /// Racing seconds of all the attempts.
    double Seconds() const;
    int Continues() const;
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
    void FollowAttempts(const GameManager& game);
    AttemptEnd HowTheAttemptEnded(const GameManager& game) const;
    void WatchPlayerCar();
    void Finish(const GameManager& game);
    void RecordField(const GameManager& game);

    RaceSummary summary_;
    bool racing_ = false;
    bool playerWrecked_ = false;
    bool over_ = false;
};
