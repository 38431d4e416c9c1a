#pragma once
// The scaled frame times that the game's own timers read. The multipliers
// are designer hooks; nothing in the game changes them.

namespace Quorvane {

class TimeManager {
public:
    static inline float GeneralTimeMultiplier = 1;
    static inline float EnemyTimeMultiplier = 1;
    static inline float PlayerTimeMultiplier = 1;

    /// The frame time (the physics step length inside a physics step) × the general multiplier.
    static float DeltaTime();
    static float FixedDeltaTime();
    static float PlayerDeltaTime() { return DeltaTime() * PlayerTimeMultiplier; }
    static float EnemyDeltaTime() { return DeltaTime() * EnemyTimeMultiplier; }
};

}  // namespace Quorvane
