#pragma once
// Counts and times the parts of a race's frame, for the race benchmark and
// for the tests that check how often a part runs. Nothing is measured unless
// a profiler is installed; an idle section costs one pointer test.
//
// Sections nest, and each part is charged only its own time: a driver asked
// from inside a car's frame step counts as the driver's, not the car's.
// Main thread only.

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

enum class RacePart { Drivers, Cars, Physics, Ranking, Hud, Sound };
inline constexpr int kRacePartCount = 6;

class RaceProfiler {
public:
    using Clock = std::chrono::steady_clock;

    struct Tally {
        std::int64_t calls = 0;
        Clock::duration time{};
    };

    /// The installed profiler, or null.
    static RaceProfiler* Current() { return current_; }
    /// Installs the profiler (null: none) and returns the one before.
    static RaceProfiler* SetCurrent(RaceProfiler* profiler);

    const Tally& Of(RacePart part) const { return tallies_[static_cast<std::size_t>(part)]; }
    void Reset() { tallies_ = {}; }

    void Begin(RacePart part);
    /// Ends the innermost section.
    void End();

private:
    struct Open {
        RacePart part;
        Clock::time_point start;
        Clock::duration nested{};
    };

    static inline RaceProfiler* current_ = nullptr;
    std::array<Tally, kRacePartCount> tallies_{};
    std::vector<Open> open_;
};

/// Charges the rest of the enclosing block to a part of the frame.
class RaceProfileScope {
public:
    explicit RaceProfileScope(RacePart part) : profiler_(RaceProfiler::Current()) {
        if (profiler_) profiler_->Begin(part);
    }
    ~RaceProfileScope() {
        if (profiler_) profiler_->End();
    }
    RaceProfileScope(const RaceProfileScope&) = delete;
    RaceProfileScope& operator=(const RaceProfileScope&) = delete;

private:
    RaceProfiler* profiler_;
};
