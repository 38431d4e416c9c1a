#pragma once
// What a racing car and the road ask of the race that runs them. In a full
// race the game flow and the race controller answer; the drive mode answers
// on its own with a single car.
//
// The host installed last is in charge. A host withdraws when its part ends
// (a behaviour as it is disabled, any host at the latest when it is
// destroyed), and the one installed before it is in charge again; so no car
// ever asks a host that is gone.

class Car;

class RaceHost {
public:
    RaceHost() = default;
    RaceHost(const RaceHost&) = delete;
    RaceHost& operator=(const RaceHost&) = delete;
    virtual ~RaceHost() { Withdraw(*this); }

    /// The race host in charge now, or null (cars then stand still).
    static RaceHost* Current();
    /// Puts the host in charge (again, if it was installed before).
    static void Install(RaceHost& host);
    /// Takes the host out; unknown hosts are ignored.
    static void Withdraw(const RaceHost& host);

    /// Cars move and record their progress only while the race runs.
    virtual bool IsStarted() const = 0;
    /// The player's car crossed the finish line.
    virtual void OnPlayerCrossedFinishLine() = 0;
    /// The player's car hit a wall and is wrecked.
    virtual void OnPlayerWrecked() = 0;
    /// The player's car has skidded to a stop after the finish.
    virtual void OnPlayerStopped() = 0;
    /// Moves the car's target pin on along the road, when it has passed the old one.
    virtual void UpdateActivePin(Car& car) = 0;
    /// A car's progress record changed: the ranking may have to follow.
    virtual void OnRacingStatsChanged(Car& car) = 0;
};
