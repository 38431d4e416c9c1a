/*
 * Polls the game clock; the world must outlive the returned wait.
 */
#include "race/countdown_schedule.hpp"

#include "platform/core/world.hpp"

rt::WaitUntil CountdownSchedule::Until(const rt::World& world, double time) {
    return rt::WaitUntil{[&world, time] { return world.Time().TimeSinceStart() >= time; }};
}
