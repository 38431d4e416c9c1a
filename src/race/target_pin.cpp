/*
 * Finds a car's place and its target's place in the list of active roads and moves the target on
 * when it lies behind the car. Places are compared as list indices, with -1 for a road that is
 * null or not in the list.
 */
#include "race/target_pin.hpp"

#include <algorithm>

#include "race/car.hpp"
#include "road/road_object.hpp"

namespace {

int IndexOf(const std::vector<rt::Ref<RoadObject>>& roads, const RoadObject* road) {
    if (!road) return -1;
    const auto found = std::ranges::find(roads, road, &rt::Ref<RoadObject>::Get);
    return found == roads.end() ? -1 : static_cast<int>(found - roads.begin());
}

}  // namespace

void UpdateActivePin(Car& car, const std::vector<rt::Ref<RoadObject>>& activeRoads) {
    const int entered = IndexOf(activeRoads, car.LastEnteredRoad());
    const int target = IndexOf(activeRoads, car.LastPinRoad());
    // This also returns when the entered road isn't listed, since no target index is below -1.
    // Past this line `entered` is a valid index.
    if (target >= entered) return;

    car.PinChanged();
    if (target >= 0) {
        if (car.IsPlayer()) car.LastPinRoad()->DeactivatePin();
        car.SetLastPinRoad(nullptr);
    }
    // The search covers the entered road and the next; on the last of 5 roads, min(5, 4) keeps it
    // at index 4.
    const int lastCandidate = std::min(entered + 1, static_cast<int>(activeRoads.size()) - 1);
    for (int index = entered; index <= lastCandidate; ++index) {
        RoadObject* road = activeRoads[static_cast<std::size_t>(index)].Get();
        if (!road || !road->Pin) continue;
        car.SetLastPinRoad(road);
        if (car.IsPlayer()) road->ActivatePin();
        return;
    }
}

bool ShouldMoveTargetOnEntering(const Car& car) {
    const RoadObject* target = car.LastPinRoad();
    const bool targetIsBackTurn = target && (target->GetRoadType() == RoadTypes::LeftBackTurn ||
                                             target->GetRoadType() == RoadTypes::RightBackTurn);
    return !car.HasActiveRopeConnection() || targetIsBackTurn;
}
