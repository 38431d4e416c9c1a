/*
 * Swaps which leg of the loop passes over the other: the sort layer's name decides both the
 * quarter turns of the crossing pieces and the physics layer of the exit walls.
 */
#include "road/road_back_turn.hpp"

#include "platform/core/object.hpp"
#include "race/race_layers.hpp"
#include "road/named_physics_layer.hpp"

void RoadBackTurn::ChangeSortLayer(std::string_view layerName) {
    RoadTurn::ChangeSortLayer(layerName);
    const bool high = layerName == race_layers::kOverRoad;
    EnterRoad->SetLocalRotation(high ? 270.0f : 0.0f);
    ExitRoad->SetLocalRotation(high ? 90.0f : 0.0f);
    PutExitWallsAfter(high);
}

// Back in the pool, a back turn is on the lower level.
void RoadBackTurn::CleanUp() {
    RoadTurn::CleanUp();
    PutExitWallsAfter(false);
}

void RoadBackTurn::PutExitWallsAfter(bool isTurnHigh) {
    // A high turn leads down to kRoad, a low one up to kOverRoad.
    const int exitLevel = NamedPhysicsLayer(GetWorld(), isTurnHigh ? race_layers::kRoad : race_layers::kOverRoad);
    for (rt::Object* wall : ExitWalls) wall->SetLayer(exitLevel);
}
