#pragma once
// The timetable of the start countdown, shared by the game flow that starts
// the race at its end and the display that shows its beats: a lead-in, three
// one-second beats ("3", "2", "1"), "go", and the start half a second later.
// Every time is measured in game seconds from the countdown's own start, so
// the race starts 3.7 s after it at any frame rate.

#include "platform/core/routine.hpp"

namespace rt {
class World;
}  // namespace rt

struct CountdownSchedule {
    static constexpr float kLeadSeconds = 0.2f;
    static constexpr int kBeats = 3;
    static constexpr float kBeatSeconds = 1;
    static constexpr float kGoSeconds = 0.5f;

    /// When beat `beat` (0-based) comes; beat kBeats is "go".
    static constexpr float BeatAt(int beat) { return kLeadSeconds + static_cast<float>(beat) * kBeatSeconds; }
    /// When the race starts: 3.7 s.
    static constexpr float kStartSeconds = kLeadSeconds + kBeats * kBeatSeconds + kGoSeconds;

    /// Waits until the world's game clock reads `time`.
    static rt::WaitUntil Until(const rt::World& world, double time);
};
