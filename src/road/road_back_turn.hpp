#pragma once
// A loop of three quarters of a circle whose exit crosses its own entry road,
// over it or under it. The road after a back turn lies on the other road
// level. Where the two legs cross, two square pieces of road lie one over the
// other: the upper one ("ExitRoad") shows the leg that passes over, the lower
// one ("EnterRoad") the leg that passes under. Turning both a quarter round
// swaps which leg is on top, so these two never change layer. The entry leg
// and the loop lie on the turn's level, the exit leg on the lower one.
// A car on the exit leg changes level at the sort changer just before the
// crossing, so the exit leg's walls from there on stand on the level of the
// road after.

#include "road/road_turn.hpp"

class RoadBackTurn : public RoadTurn {
public:
    static constexpr std::string_view PoolKind() { return "RoadBackTurn"; }
    static constexpr float kBackTurnRadius = 3.305f;

    // Parts of the segment's own tree, set by its template.
    rt::Object* EnterRoad = nullptr;
    rt::Object* ExitRoad = nullptr;
    /// Where the loop's arc ends: the release target of this kind.
    rt::Object* PerfectPoint = nullptr;
    /// The exit leg's walls from the sort changer on, on the other road level.
    std::vector<rt::Object*> ExitWalls;

    RoadTypes GetRoadType() const override { return isFlipped ? RoadTypes::LeftBackTurn : RoadTypes::RightBackTurn; }
    rt::Object& GetPerfectPoint() override { return *PerfectPoint; }
    float GetBaseRadius() const override { return kBackTurnRadius; }
    void ChangeSortLayer(std::string_view layerName) override;
    void CleanUp() override;

private:
    void PutExitWallsAfter(bool isTurnHigh);
};
