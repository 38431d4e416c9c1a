#pragma once
// Who drives a car: the player's finger or one of the computer drivers. The
// value is the index of the driver's template in CarFactory::drivers.

enum class DriverTypes {
    Player = 0,
    /// Holds and lets go on a short fixed beat, whatever the road does.
    IdiotAI = 1,
    /// The same on a slower beat.
    NormalAI = 2,
    /// Holds and lets go where the road's guide areas say.
    SmartAI = 3,
};

inline constexpr int kDriverTypeCount = 4;
