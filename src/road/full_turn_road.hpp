/*
 * Tells a left turn from a right one by the inherited flip flag, and gives as base radius a field
 * that starts at kFullTurnRadius.
 */
#pragma once
// A U-turn: half a circle round the pin.

#include "road/road_turn.hpp"

class FullTurnRoad : public RoadTurn {
public:
    static constexpr std::string_view PoolKind() { return "FullTurnRoad"; }
    static constexpr float kFullTurnRadius = 3.305f;

    float roadRadius = kFullTurnRadius;

    RoadTypes GetRoadType() const override { return isFlipped ? RoadTypes::LeftFullTurn : RoadTypes::RightFullTurn; }
    float GetBaseRadius() const override { return roadRadius; }
};
