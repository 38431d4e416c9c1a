#pragma once
// The kinds of road segment. The values are also the codes of a level's road
// list, so they never change; there is no kind 0.

enum class RoadTypes {
    Straight = 1,
    RightHalfTurn = 2,
    LeftHalfTurn = 3,
    RightFullTurn = 4,
    LeftFullTurn = 5,
    ScalerRoad = 6,
    Finish = 7,
    LeftBackTurn = 8,
    RightBackTurn = 9,
};

/// The codes run from the first kind to the last without a gap; a new kind
/// takes the next code and becomes the last.
inline constexpr RoadTypes kFirstRoadType = RoadTypes::Straight;
inline constexpr RoadTypes kLastRoadType = RoadTypes::RightBackTurn;
