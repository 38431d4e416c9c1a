#include "foundation/priority_random.hpp"

#include "platform/system/random.hpp"

#include <cstdint>
#include <limits>

namespace Quorvane {

int GetPriorityRandomIndex(std::span<const int> weights, rt::Random& random) {
    if (weights.empty()) return -1;
    // Summed in 64 bits: weights near the int's top would wrap the total and skew every draw.
    std::int64_t sum = 0;
    for (const int weight : weights) sum += weight;
    if (sum > std::numeric_limits<int>::max()) return -1;
    const int drawn = random.RangeInclusive(0, static_cast<int>(sum));
    std::int64_t runningSum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        runningSum += weights[i];
        if (runningSum >= drawn) return static_cast<int>(i);
    }
    return -1;
}

int GetPriorityRandomIndex(std::span<const int> weights) {
    return GetPriorityRandomIndex(weights, rt::Random::Shared());
}

}  // namespace Quorvane
