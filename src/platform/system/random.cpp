/*
 * Draws numbers from one engine per object; an empty or reversed range returns its minimum without
 * a draw, so it leaves a seeded sequence where it was.
 */
#include "platform/system/random.hpp"

namespace rt {

Random& Random::Shared() {
    static Random shared{std::random_device{}()};
    return shared;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Range(0, 3) becomes RangeInclusive(0, 2). The subtraction cannot overflow, since
    // maxExclusive is above another int here.
    return RangeInclusive(minInclusive, maxExclusive - 1);
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // uniform_real_distribution is half-open; the closed end never matters to a game.
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

}  // namespace rt
