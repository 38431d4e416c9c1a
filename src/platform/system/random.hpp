#pragma once
// The platform's uniform random source. One generator serves the whole game;
// tests seed it to make draws repeatable.

#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    /// The game's shared generator.
    static Random& Shared();

    explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// An integer in [minInclusive, maxInclusive].
    int RangeInclusive(int minInclusive, int maxInclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace rt
