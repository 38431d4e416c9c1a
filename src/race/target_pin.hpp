#pragma once
// Which pin a car hooks: always the pin of the segment it is on or of the
// next one, moved on only once the car has entered a segment beyond its old
// target. Only the player's target pin is lit. The race controller (and the
// drive mode) call this from their RaceHost::UpdateActivePin.

#include <vector>

#include "platform/core/ref.hpp"

class Car;
class RoadObject;

/// Moves the car's target pin on along `activeRoads` (the road in the order
/// laid) when the car has got past it.
void UpdateActivePin(Car& car, const std::vector<rt::Ref<RoadObject>>& activeRoads);

/// On entering a segment: a car whose rope is out keeps its target unless the
/// target is a back turn; any other car's target moves on if it can.
bool ShouldMoveTargetOnEntering(const Car& car);
