#pragma once
// A car's progress, as the ranking compares it: further segment first, then
// past the segment's numbered point, then who got there first.

struct RacingStatDetails {
    /// Entered the segment (as opposed to passing its numbered point).
    static constexpr int kEnteredRoad = 1;
    static constexpr int kPassedIndexPoint = 2;

    /// RoadCount of the segment reached.
    int RoadIndex = 0;
    /// 0 at the start, else kEnteredRoad or kPassedIndexPoint.
    int RoadTriggerCount = 0;
    /// Game time of the event, in milliseconds.
    float EnterTime = 0;
};
