/*
 * Keeps a stack of open sections, pairing each End with the latest Begin.
 */
#include "race/race_profiler.hpp"

#include <utility>

RaceProfiler* RaceProfiler::SetCurrent(RaceProfiler* profiler) { return std::exchange(current_, profiler); }

void RaceProfiler::Begin(RacePart part) { open_.push_back({part, Clock::now()}); }

void RaceProfiler::End() {
    if (open_.empty()) return;
    const Open section = open_.back();
    open_.pop_back();
    const Clock::duration elapsed = Clock::now() - section.start;
    Tally& tally = tallies_[static_cast<std::size_t>(section.part)];
    ++tally.calls;
    // Own time only: a 10 ms section holding a 4 ms one is charged 6 ms.
    tally.time += elapsed - section.nested;
    if (!open_.empty()) open_.back().nested += elapsed;
}
