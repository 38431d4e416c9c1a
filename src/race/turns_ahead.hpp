#pragma once
// The turns a car is about to take, each with the time left until it enters
// the turn at its cruising speed. The way there is measured in straight lines
// from the car through the entries of the turns before it, in road order:
// never longer than the road, which cuts no corners, so the time never comes
// out later than the car gets there. The turn the car is on comes first, its
// time negative: how long since it entered, by its distance from the entry.

#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

class RoadObject;

struct TurnAhead {
    rt::Vec2 pin;
    /// Seconds until the car enters the turn; negative once it has.
    float seconds = 0;
};

/// The turns from segment `roadIndex` (the one the car at `from` is on) that
/// the car enters within `withinSeconds` at `speed`, nearest first. Segments
/// gone from the road are skipped.
std::vector<TurnAhead> TurnsAhead(const std::vector<rt::Ref<RoadObject>>& road, int roadIndex, rt::Vec2 from,
                                  float speed, float withinSeconds);
