/*
 * Lists pins with the time to reach their turns by adding up straight-line distances from entry to
 * entry and dividing by the speed.
 */
#include "race/turns_ahead.hpp"

#include "platform/core/object.hpp"
#include "race/pin.hpp"
#include "road/road_object.hpp"

namespace {

rt::Vec2 EntryOf(const RoadObject& turn) { return turn.GetObject().Position().xy(); }
rt::Vec2 PinOf(const RoadObject& turn) { return turn.Pin->GetObject().Position().xy(); }

}  // namespace

std::vector<TurnAhead> TurnsAhead(const std::vector<rt::Ref<RoadObject>>& road, int roadIndex, rt::Vec2 from,
                                  float speed, float withinSeconds) {
    std::vector<TurnAhead> turns;
    // Also keeps the divisions by speed below from dividing by zero.
    if (speed <= 0 || roadIndex < 0) return turns;
    const auto size = static_cast<int>(road.size());
    if (roadIndex < size) {
        const RoadObject* current = road[static_cast<std::size_t>(roadIndex)].Get();
        if (current && current->Pin) turns.push_back({PinOf(*current), -rt::Distance(from, EntryOf(*current)) / speed});
    }
    float way = 0;
    rt::Vec2 last = from;
    for (int index = roadIndex + 1; index < size; ++index) {
        const RoadObject* turn = road[static_cast<std::size_t>(index)].Get();
        // A skipped segment adds nothing to the way; the next leg runs straight from the last
        // entry counted.
        if (!turn || !turn->Pin) continue;
        way += rt::Distance(last, EntryOf(*turn));
        last = EntryOf(*turn);
        const float seconds = way / speed;
        // The way never shrinks, so no later turn could fit either. At speed 10, legs of 5 and 10
        // give 0.5 and 1.5 seconds.
        if (seconds > withinSeconds) break;
        turns.push_back({PinOf(*turn), seconds});
    }
    return turns;
}
